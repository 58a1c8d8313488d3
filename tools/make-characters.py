#!/usr/bin/env python3
"""Writes the character templates, their materials and the lineup scene.

Every character shares one body: the structure the character code expects (root, pole holder, visual
model with its ragdoll bones, backpack) lives here, and each look only names its colours and its one
distinguishing part. Run it after changing a look, from anywhere:

    tools/make-characters.py

It rewrites assets/Resources/Characters/** (the looks and the rig they share),
assets/Resources/Materials/Characters/** and assets/Resources/Scenes/CharacterLineup.json.
"""

import json
import math
import shutil
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "assets" / "Resources"
CHARACTER_LAYER = 8  # left out of the ground and obstacle rays
POLE_HEIGHT = 0.75  # of the pole's collider above the root

# ---------------------------------------------------------------------------------------------
# The body. Each joint is placed from its parent's joint; the comments give heights above the root.

HIPS = (0, -0.2, 0)
SPINE = (0, 0.06, 0)  # -0.14
HEAD = (0, 0.27, 0)  # 0.13: the neck
HEAD_CENTRE = (0, 0.21, 0)  # 0.34
HEAD_SIZE = (0.42, 0.41, 0.41)
SHOULDER_X, SHOULDER_Y = 0.16, 0.19  # on the spine: 0.05 above the root
LEG_X, LEG_Y = 0.085, -0.04  # on the hips: -0.24
HAND_REACH = (0.5, POLE_HEIGHT - 0.01)  # where the hands grip, x out from the middle and height
BACKPACK = (0, 0.1, -0.22)  # from the spine's joint

SHOULDER_HEIGHT = HIPS[1] + SPINE[1] + SHOULDER_Y
ARM_VECTOR = (HAND_REACH[0] - SHOULDER_X, HAND_REACH[1] - SHOULDER_HEIGHT)
ARM_LENGTH = math.hypot(*ARM_VECTOR)
ARM_TILT = math.degrees(math.atan2(ARM_VECTOR[0], ARM_VECTOR[1]))  # away from the head
ARM_MIDDLE = 0.32  # of the arm's collider, from the shoulder

# The bones: the parent, the joint in the parent's joint frame, the rest turn (Euler degrees) and the
# centre of mass from the joint. A body's centre of mass is its object's origin, so each bone object
# sits at its centre of mass and the clips turn it about its joint; meshes are placed from the joint.
BONES = {
    "Hips": (None, HIPS, (0, 0, 0), (0, 0, 0)),
    "Spine": ("Hips", SPINE, (0, 0, 0), (0, 0.13, 0)),
    "Head": ("Spine", HEAD, (0, 0, 0), HEAD_CENTRE),
    "ArmL": ("Spine", (-SHOULDER_X, SHOULDER_Y, 0), (0, 0, ARM_TILT), (0, ARM_MIDDLE, 0)),
    "ArmR": ("Spine", (SHOULDER_X, SHOULDER_Y, 0), (0, 0, -ARM_TILT), (0, ARM_MIDDLE, 0)),
    "LegL": ("Hips", (-LEG_X, LEG_Y, 0), (0, 0, 0), (0, -0.13, 0)),
    "LegR": ("Hips", (LEG_X, LEG_Y, 0), (0, 0, 0), (0, -0.13, 0)),
}
BONE_PATHS = {"Hips": "Visual/Ragdoll/Hips"}
for _name, (_parent, *_) in BONES.items():
    if _parent:
        BONE_PATHS[_name] = BONE_PATHS[_parent] + "/" + _name


def rotate(euler, v):
    """v turned by Euler degrees as the engine applies them: z, then x, then y."""
    x, y, z = (math.radians(a) for a in euler)
    v = (v[0] * math.cos(z) - v[1] * math.sin(z), v[0] * math.sin(z) + v[1] * math.cos(z), v[2])
    v = (v[0], v[1] * math.cos(x) - v[2] * math.sin(x), v[1] * math.sin(x) + v[2] * math.cos(x))
    return (v[0] * math.cos(y) + v[2] * math.sin(y), v[1], -v[0] * math.sin(y) + v[2] * math.cos(y))


def bone_position(name, euler=None):
    """The bone object's place in its parent's object when the joint is turned to `euler`."""
    parent, joint, rest, centre = BONES[name]
    parent_centre = BONES[parent][3] if parent else (0, 0, 0)
    turned = rotate(euler if euler is not None else rest, centre)
    return tuple(j - p + t for j, p, t in zip(joint, parent_centre, turned))


def from_joint(children, name):
    """Children placed from the bone's joint, moved into the bone object's space."""
    centre = BONES[name][3]
    for child in children:
        position = child.get("position", [0, 0, 0])
        moved = vec(*(p - c for p, c in zip(position, centre)))
        if any(moved):
            child["position"] = moved
        else:
            child.pop("position", None)
    return children


def r(value, digits=4):
    rounded = round(value, digits)
    return 0 if rounded == 0 else rounded


def vec(*values):
    return [r(v) for v in values]


# ---------------------------------------------------------------------------------------------
# Template nodes.


def node(name, position=None, rotation=None, scale=None, components=None, children=None, active=None):
    out = {"name": name, "layer": CHARACTER_LAYER}
    if active is not None:
        out["active"] = active
    if position is not None and any(position):
        out["position"] = vec(*position)
    if rotation is not None and any(rotation):
        out["rotation"] = vec(*rotation)
    if scale is not None:
        out["scale"] = vec(*scale)
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def mesh(name, primitive, material, position, size, rotation=None, children=None, active=None):
    renderer = {"type": "MeshRenderer", "primitive": primitive, "materials": [material]}
    return node(name, position, rotation, size, [renderer], children, active)


def scaled_child(parent_size, name, primitive, material, position, size, rotation=None):
    """A mesh under a scaled mesh, given in the unscaled space of the parent's object."""
    return mesh(name, primitive, material, tuple(p / s for p, s in zip(position, parent_size)),
                tuple(z / s for z, s in zip(size, parent_size)), rotation)


def bone(name, mass, collider, axis=(0, 1, 0), limits=(45, 45, 20), children=()):
    parent, _, rest, centre = BONES[name]
    components = [{"type": "Rigidbody", "mass": mass, "isKinematic": True}]
    collider = dict(collider)
    collider["enabled"] = False  # the ragdoll collides only once it is limp
    components.append(collider)
    if parent:
        components.append({
            "type": "ConeTwistJoint",
            "connectedBody": BONE_PATHS[parent],
            "anchor": vec(*(-c for c in centre)),
            "axis": vec(*axis),
            "swingAxis": [1, 0, 0],
            "swing1Limit": limits[0],
            "swing2Limit": limits[1],
            "twistLimit": limits[2],
        })
    return node(name, bone_position(name), rest, None, components, from_joint(list(children), name))


def material_path(look, slot):
    if slot.startswith("Shared/"):
        return "Materials/Characters/" + slot
    return "Materials/Characters/" + look["name"] + "/" + slot


# ---------------------------------------------------------------------------------------------
# The backpack: a pack per player level, each bigger than the last.

PACK_SMALL = (0.2, 0.2, 0.1)
PACK_BIG = (0.26, 0.27, 0.14)
PACK_FLAG = (0.28, 0.3, 0.15)


def pack_levels():
    canvas, pocket = "Materials/Characters/Shared/PackCanvas", "Materials/Characters/Shared/PackPocket"
    roll, stick, flag = ("Materials/Characters/Shared/Bedroll", "Materials/Characters/Shared/FlagPole",
                         "Materials/Characters/Shared/Flag")

    def pocket_on(size):
        return scaled_child(size, "Pocket", "Cube", pocket, (0, -size[1] * 0.2, -size[2] / 2 - 0.012),
                            (size[0] * 0.6, size[1] * 0.35, 0.03))

    def roll_on(size):
        return scaled_child(size, "Bedroll", "Cylinder", roll, (0, size[1] / 2 + 0.045, 0.01),
                            (0.09, size[0] * 0.55, 0.09), (0, 0, 90))

    small = mesh("Small", "Cube", canvas, (0, 0, 0), PACK_SMALL, children=[pocket_on(PACK_SMALL)])
    big = mesh("Big", "Cube", canvas, (0, 0.02, -0.02), PACK_BIG, active=False,
               children=[pocket_on(PACK_BIG), roll_on(PACK_BIG)])
    s = PACK_FLAG
    flagged = mesh("Flagged", "Cube", canvas, (0, 0.03, -0.025), s, active=False, children=[
        pocket_on(s), roll_on(s),
        # Beside the head, so that from behind the flag never hides it.
        scaled_child(s, "FlagPole", "Cylinder", stick, (s[0] * 0.45, s[1] / 2 + 0.3, -0.03), (0.025, 0.37, 0.025)),
        scaled_child(s, "Flag", "Cube", flag, (s[0] * 0.45 + 0.1, s[1] / 2 + 0.58, -0.03), (0.19, 0.13, 0.015)),
    ])
    return [small, big, flagged]


def backpack_node():
    spine = "Visual/Ragdoll/Hips/Spine"
    here = spine + "/Backpack/Pack/"
    pop = {
        "name": "Pop",
        "length": 0.3,
        "curves": [{"path": "Pack", "property": "localScale." + axis,
                    "curve": {"keys": [{"time": 0, "value": 1.35}, {"time": 0.12, "value": 0.88},
                                       {"time": 0.3, "value": 1}]}} for axis in "xyz"],
    }
    components = [
        {"type": "Rigidbody", "mass": 0.1, "isKinematic": True},
        {"type": "BoxCollider", "enabled": False, "size": [0.22, 0.24, 0.12]},
        {"type": "SpringJoint", "connectedBody": spine, "spring": 60, "damper": 2, "maxDistance": 0.02},
        {"type": "Animation", "clip": "Pop", "playAutomatically": False, "clips": [pop]},
        {
            "type": "Backpack",
            "spine": spine,
            "anim": spine + "/Backpack",
            "backpack": here + "Small",
            "backpackInstances": [here + "Small", here + "Big", here + "Flagged"],
        },
    ]
    return node("Backpack", BACKPACK, None, None, components, [node("Pack", children=pack_levels())])


# ---------------------------------------------------------------------------------------------
# Procedural clips: the run cycle, the crouch of a bend, the dangle on the rails and the win dance.

AXES = "xyz"
SAMPLES_PER_SECOND = 20


def wave(length, a, b, count=1):
    """Flat-tangent keys going a, b, a, ... over `length`, `count` cycles."""
    cycle = length / count
    return [(i * cycle / 2, a if i % 2 == 0 else b) for i in range(count * 2 + 1)]


def evaluate(keys, t):
    """Keys with flat tangents: eased from each key to the next, held beyond the ends."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            u = (t - t0) / (t1 - t0)
            return v0 + (v1 - v0) * u * u * (3 - 2 * u)
    return keys[-1][1]


def clip(name, length, wrap, channels, turned, moved):
    """channels: {(bone, "localEulerAngles" or "localPosition", axis): keys}. Every bone in `turned`
    gets all three angles and, turning about its joint, all three coordinates; `moved` channels of
    positions are keyed directly. Written as dense keys with their slopes, so the turn about the
    joint holds between keys too."""
    loop = wrap == "Loop"

    def angles(bone_name, t):
        rest = BONES[bone_name][2]
        return tuple(evaluate(channels[(bone_name, "localEulerAngles", a)], t)
                     if (bone_name, "localEulerAngles", a) in channels else rest[i] for i, a in enumerate(AXES))

    def value(bone_name, prop, i, t):
        if loop:
            t %= length
        t = min(max(t, 0), length)
        if prop == "localEulerAngles":
            return angles(bone_name, t)[i]
        if (bone_name, prop, AXES[i]) in channels:
            return evaluate(channels[(bone_name, prop, AXES[i])], t)
        return bone_position(bone_name, angles(bone_name, t))[i]

    count = max(4, round(length * SAMPLES_PER_SECOND))
    times = [length * k / count for k in range(count + 1)]
    curves = []
    for bone_name in BONES:
        props = []
        if bone_name in turned:
            props.append("localEulerAngles")
        if bone_name in turned and any(BONES[bone_name][3]) or any(c[0] == bone_name for c in moved):
            props.append("localPosition")
        for prop in props:
            for i, axis in enumerate(AXES):
                keys, eps = [], 1e-3
                for t in times:
                    slope = (value(bone_name, prop, i, t + eps) - value(bone_name, prop, i, t - eps)) / (2 * eps)
                    if not loop and (t == 0 or t == length):
                        slope = 0
                    keys.append({"time": r(t), "value": r(value(bone_name, prop, i, t), 5),
                                 "inTangent": r(slope), "outTangent": r(slope)})
                if all(abs(k["value"] - keys[0]["value"]) < 1e-5 for k in keys):
                    keys = [{"time": 0, "value": keys[0]["value"]}]
                curves.append({"path": BONE_PATHS[bone_name], "property": prop + "." + axis,
                               "curve": {"keys": keys}})
    return {"name": name, "length": length, "wrapMode": wrap, "curves": curves}


def clips():
    y0 = HIPS[1]
    run, hang, win = 0.5, 1.2, 0.8
    tilt = ARM_TILT
    # The hands stay on the pole: the arms turn back whatever the spine turns.
    specs = [
        ("Idle", 2.0, "Loop", {
            ("Hips", "localPosition", "y"): wave(2.0, y0, y0 - 0.012),
            ("Head", "localEulerAngles", "z"): [(0, 0), (0.5, 3), (1.0, 0), (1.5, -3), (2.0, 0)],
            ("ArmL", "localEulerAngles", "z"): wave(2.0, tilt, tilt - 2),
            ("ArmR", "localEulerAngles", "z"): wave(2.0, -tilt, -tilt + 2),
        }),
        ("Run", run, "Loop", {
            ("Hips", "localPosition", "y"): wave(run, y0, y0 + 0.03, count=2),
            ("Spine", "localEulerAngles", "x"): [(0, 7)],
            ("Spine", "localEulerAngles", "y"): wave(run, -5, 5),
            ("Head", "localEulerAngles", "x"): [(0, -5)],
            ("ArmL", "localEulerAngles", "x"): wave(run, -10, -4),
            ("ArmR", "localEulerAngles", "x"): wave(run, -4, -10),
            ("LegL", "localEulerAngles", "x"): wave(run, 38, -38),
            ("LegR", "localEulerAngles", "x"): wave(run, -38, 38),
        }),
        ("Hang", hang, "Loop", {
            ("Spine", "localEulerAngles", "x"): [(0, -4)],
            ("ArmL", "localEulerAngles", "x"): [(0, 4)],
            ("ArmR", "localEulerAngles", "x"): [(0, 4)],
            ("LegL", "localEulerAngles", "x"): wave(hang, -22, -6),
            ("LegR", "localEulerAngles", "x"): wave(hang, -6, -22),
            ("LegL", "localEulerAngles", "z"): wave(hang, -4, -9),
            ("LegR", "localEulerAngles", "z"): wave(hang, 4, 9),
        }),
        ("Crouch", 0.15, "ClampForever", {
            ("Hips", "localPosition", "y"): [(0, y0), (0.15, y0 + 0.05)],
            ("Spine", "localEulerAngles", "x"): [(0, 0), (0.15, 12)],
            ("Head", "localEulerAngles", "x"): [(0, 0), (0.15, -10)],
            ("ArmL", "localEulerAngles", "x"): [(0, 0), (0.15, -12)],
            ("ArmR", "localEulerAngles", "x"): [(0, 0), (0.15, -12)],
            ("LegL", "localEulerAngles", "x"): [(0, 0), (0.15, -78)],
            ("LegR", "localEulerAngles", "x"): [(0, 0), (0.15, -72)],
            ("LegL", "localEulerAngles", "z"): [(0, 0), (0.15, -8)],
            ("LegR", "localEulerAngles", "z"): [(0, 0), (0.15, 8)],
        }),
        ("Win", win, "Loop", {
            ("Hips", "localPosition", "y"): wave(win, y0, y0 + 0.07, count=2),
            ("Hips", "localEulerAngles", "z"): [(0, 0), (0.2, 12), (0.4, 0), (0.6, -12), (0.8, 0)],
            ("Spine", "localEulerAngles", "z"): [(0, 0), (0.2, -12), (0.4, 0), (0.6, 12), (0.8, 0)],
            ("Head", "localEulerAngles", "z"): [(0, 0), (0.2, -12), (0.4, 0), (0.6, 12), (0.8, 0)],
            ("LegL", "localEulerAngles", "x"): [(0, 0), (0.2, -50), (0.4, 0), (0.8, 0)],
            ("LegR", "localEulerAngles", "x"): [(0, 0), (0.4, 0), (0.6, -50), (0.8, 0)],
        }),
    ]
    # Every clip sets every channel that any clip moves, so a switch never leaves a limb in the last
    # clip's pose.
    turned = {c[0] for _, _, _, channels in specs for c in channels if c[1] == "localEulerAngles"}
    moved = {c for _, _, _, channels in specs for c in channels if c[1] == "localPosition"}
    return [clip(name, length, wrap, channels, turned, moved) for name, length, wrap, channels in specs]


ANIMATOR = {
    "type": "Animator",
    "parameters": [
        {"name": "IsHolding", "type": "Bool"},
        {"name": "IsGrounded", "type": "Bool"},
        {"name": "OnRail", "type": "Bool"},
        {"name": "Run", "type": "Float"},
        {"name": "Win", "type": "Trigger"},
    ],
    # IsGrounded is written every frame of play and holds only on the floor, so only its true side
    # starts a clip; on the rails the crouch and the dangle take turns with the finger.
    "transitions": [
        {"parameter": "IsGrounded", "value": True, "clip": "Run"},
        {"parameter": "OnRail", "value": True, "clip": "Hang"},
        {"parameter": "IsHolding", "value": True, "clip": "Crouch"},
        {"parameter": "IsHolding", "value": False, "clip": "Hang"},
        {"parameter": "Win", "value": True, "clip": "Win"},
    ],
}


# ---------------------------------------------------------------------------------------------
# The body's meshes in a look's colours.


def body_meshes(look):
    def m(slot):
        return material_path(look, slot)

    eyes = m(look.get("eyes", "Shared/Eyes"))
    arm_mid = ARM_LENGTH / 2
    parts = {
        "Hips": [mesh("Pelvis", "Sphere", m("Pants"), (0, 0.01, 0), (0.29, 0.2, 0.25))],
        "Spine": [mesh("Torso", "Capsule", m("Shirt"), (0, 0.13, 0), (0.31, 0.165, 0.27))],
        "Head": [
            mesh("Face", "Sphere", m("Skin"), HEAD_CENTRE, HEAD_SIZE),
            mesh("EyeL", "Sphere", eyes, (-0.075, 0.23, 0.185), (0.06, 0.085, 0.05)),
            mesh("EyeR", "Sphere", eyes, (0.075, 0.23, 0.185), (0.06, 0.085, 0.05)),
        ],
    }
    for side in "LR":
        parts["Arm" + side] = [
            mesh("Sleeve", "Sphere", m("Shirt"), (0, 0.06, 0), (0.14, 0.17, 0.14)),
            mesh("Arm", "Capsule", m("Skin"), (0, arm_mid, 0), (0.09, arm_mid, 0.09)),
            mesh("Hand", "Sphere", m("Skin"), (0, ARM_LENGTH, 0), (0.12, 0.12, 0.12)),
        ]
        parts["Leg" + side] = [
            mesh("Leg", "Capsule", m("Pants"), (0, -0.12, 0), (0.11, 0.12, 0.11)),
            mesh("Shoe", "Sphere", m("Shoes"), (0, -0.225, 0.03), (0.12, 0.07, 0.17)),
        ]
    for bone_name, piece in look["parts"]:
        parts.setdefault(bone_name, []).append(piece)
    return parts


def ragdoll(look):
    meshes = body_meshes(look)
    arms = [bone("Arm" + side, 0.06, {"type": "CapsuleCollider", "radius": 0.04, "height": 0.54},
                 (0, 1, 0), (60, 60, 30), meshes["Arm" + side]) for side in "LR"]
    spine_children = meshes["Spine"] + [
        bone("Head", 0.2, {"type": "SphereCollider", "radius": 0.19}, (0, 1, 0), (35, 30, 25), meshes["Head"]),
    ] + arms
    if look.get("backpack", True):
        spine_children.append(backpack_node())
    spine = bone("Spine", 0.25, {"type": "CapsuleCollider", "radius": 0.13, "height": 0.32}, (0, 1, 0),
                 (30, 20, 15), spine_children)
    legs = [bone("Leg" + side, 0.1, {"type": "CapsuleCollider", "radius": 0.05, "height": 0.26}, (0, -1, 0),
                 (70, 30, 15), meshes["Leg" + side]) for side in "LR"]
    hips = bone("Hips", 0.3, {"type": "SphereCollider", "radius": 0.11}, children=meshes["Hips"] + [spine] + legs)
    return node("Ragdoll", children=[hips])


RIG = "Characters/Parts/Rig"


def rig():
    """What every character shares: the body that physics moves, its animation and the pole's collider."""
    return {
        "name": "Rig",
        "tag": "Player",
        "layer": CHARACTER_LAYER,
        "components": [
            {
                "type": "Rigidbody",
                "mass": 1,
                "useGravity": True,
                "constraints": {"freezePositionX": True, "freezePositionZ": True, "freezeRotationX": True,
                                "freezeRotationY": True, "freezeRotationZ": True},
            },
            {"type": "CapsuleCollider", "radius": 0.25, "height": 1.0, "direction": 1},
            ANIMATOR,
            {"type": "Animation", "clip": "Idle", "playAutomatically": True, "clips": clips()},
        ],
        "children": [
            node("PoleHolder", (0, POLE_HEIGHT, 0), components=[
                {"type": "CapsuleCollider", "radius": 0.06, "height": 4, "direction": 0}],
                children=[node("PoleContainer")]),
        ],
    }


def character(look):
    """A look: the shared rig with the character's code and the visual model in the look's colours."""
    backpack = "Visual/Ragdoll/Hips/Spine/Backpack" if look.get("backpack", True) else ""
    return {
        "template": RIG,
        "name": look["name"],
        "components": [{
            "type": "Character",
            "lerpPosition": "Visual",
            "poleVisualContainer": "PoleHolder/PoleContainer",
            "characterVisual": "Visual",
            "poleCollider": "PoleHolder",
            "backpack": backpack,
        }],
        "children": [
            # The model's first child holds the ragdoll.
            node("Visual", components=[{"type": "LerpPosition", "useLocalPosition": True}],
                 children=[ragdoll(look)]),
        ],
    }


# ---------------------------------------------------------------------------------------------
# The looks. Commons are plain with a small part, rares brighter with a clear one, legendaries
# glow; the achievement characters each wear their own colour and accessory.

def part(bone_name, name, primitive, slot, position, size, rotation=None):
    return (bone_name, (name, primitive, slot, position, size, rotation))


def head_part(*args):
    return part("Head", *args)


def hair_cap(slot="Hair"):
    return head_part("Hair", "Sphere", slot, (0, 0.255, -0.025), (0.45, 0.37, 0.44))


def hat_dome(slot, height, y=0.33, size=0.44):
    return head_part("Hat", "Sphere", slot, (0, y, -0.01), (size, height, size))


def brim(slot, diameter, y, z=0.0, depth=None):
    return head_part("Brim", "Cylinder", slot, (0, y, z), (diameter, 0.012, depth or diameter))


def halo():
    beads = []
    for i in range(10):
        a = 2 * math.pi * i / 10
        beads.append(head_part("Halo" + str(i), "Sphere", "Halo",
                               (0.17 * math.cos(a), 0.5, 0.17 * math.sin(a)), (0.065, 0.065, 0.065)))
    return beads


def horns(slot):
    out = []
    for side, sign in (("L", -1), ("R", 1)):
        out.append(head_part("Horn" + side, "Capsule", slot, (sign * 0.17, 0.36, 0.02),
                             (0.07, 0.08, 0.07), (0, 0, -sign * 50)))
        out.append(head_part("HornTip" + side, "Capsule", slot, (sign * 0.23, 0.46, 0.02),
                             (0.05, 0.065, 0.05), (0, 0, -sign * 15)))
    return out


def crest(slot):
    """A mohawk of spikes along the top of the head, front to back."""
    spikes = []
    for i, angle in enumerate((-28, -8, 12, 32, 52)):
        a = math.radians(angle)
        spikes.append(head_part("Crest" + str(i), "Sphere", slot,
                                (0, HEAD_CENTRE[1] + 0.2 * math.cos(a), -0.2 * math.sin(a)),
                                (0.055, 0.19 - abs(angle - 12) * 0.0012, 0.1), (-angle, 0, 0)))
    return spikes


def jester_points(left, right, bell):
    """Two floppy points out to the sides, a bell on each."""
    out = []
    for side, sign, slot in (("L", -1, left), ("R", 1, right)):
        a = math.radians(60)
        base = (sign * 0.1, 0.38)
        direction = (sign * math.sin(a), math.cos(a))
        out.append(head_part("Point" + side, "Capsule", slot,
                             (base[0] + 0.11 * direction[0], base[1] + 0.11 * direction[1], -0.02),
                             (0.1, 0.11, 0.1), (0, 0, -sign * 60)))
        out.append(head_part("Bell" + side, "Sphere", bell,
                             (base[0] + 0.235 * direction[0], base[1] + 0.235 * direction[1], -0.02),
                             (0.075, 0.075, 0.075)))
    return out


LOOKS = [
    # Commons: muted colours, one small part.
    {"name": "Pip", "colours": {"Skin": "#F2C9A0", "Shirt": "#5B8DEF", "Pants": "#2E3A59", "Shoes": "#F1F1F1",
                                "Cap": "#D1495B"},
     "parts": [hat_dome("Cap", 0.2, 0.335, 0.435), brim("Cap", 0.26, 0.335, 0.17, 0.2)]},
    {"name": "Juno", "colours": {"Skin": "#9C6B45", "Shirt": "#3FA7A0", "Pants": "#6E6E7A", "Shoes": "#E76F51",
                                 "Hair": "#2B1D16"},
     "parts": [hair_cap(), head_part("Bun", "Sphere", "Hair", (0, 0.4, -0.13), (0.16, 0.15, 0.16))]},
    {"name": "Moss", "colours": {"Skin": "#D9A066", "Shirt": "#7A9E5A", "Pants": "#7A5C3E", "Shoes": "#3D3128",
                                 "Hair": "#5A3B22", "Leaf": "#4CAF50"},
     "parts": [hair_cap(),
               head_part("Stem", "Cylinder", "Leaf", (0, 0.44, 0), (0.02, 0.045, 0.02)),
               head_part("Leaf", "Sphere", "Leaf", (0.05, 0.48, 0), (0.11, 0.03, 0.06), (0, 0, 25))]},
    {"name": "Tango", "colours": {"Skin": "#E8B98A", "Shirt": "#C97B5A", "Pants": "#2F3B59", "Shoes": "#F1F1F1",
                                  "Hair": "#7A3E1D", "Band": "#F4F1EA"},
     "parts": [hair_cap(), head_part("Band", "Cylinder", "Band", (0, 0.29, -0.015), (0.455, 0.028, 0.445))]},
    # Rares: saturated, a clear part.
    {"name": "Ruby", "colours": {"Skin": "#F5D0B5", "Shirt": "#E0115F", "Pants": "#3A1020", "Shoes": "#FFFFFF",
                                 "Crest": "#FF2E63"},
     "parts": crest("Crest")},
    {"name": "Cobalt", "colours": {"Skin": "#D9A066", "Shirt": "#1F5FFF", "Pants": "#E6EBF5", "Shoes": "#FFC83D",
                                   "Hair": "#141B33", "Scarf": "#FFC83D"},
     "parts": [hair_cap(),
               head_part("Scarf", "Cylinder", "Scarf", (0, 0.015, 0), (0.3, 0.045, 0.28)),
               head_part("ScarfTail", "Cube", "Scarf", (0.1, -0.02, -0.22), (0.08, 0.03, 0.3), (15, 20, 0))]},
    {"name": "Saffron", "colours": {"Skin": "#F2C9A0", "Shirt": "#FF9F1C", "Pants": "#FFF1D0", "Shoes": "#8B5A2B",
                                    "Hair": "#B23A12", "Straw": "#F6D37A", "Ribbon": "#D7263D"},
     "parts": [hair_cap(),
               head_part("Brim", "Cylinder", "Straw", (0, 0.35, -0.01), (0.6, 0.014, 0.6)),
               head_part("Crown", "Cylinder", "Straw", (0, 0.4, -0.01), (0.3, 0.05, 0.3)),
               head_part("Ribbon", "Cylinder", "Ribbon", (0, 0.375, -0.01), (0.305, 0.02, 0.305))]},
    # Legendaries: striking, glowing.
    {"name": "Aurora", "colours": {"Skin": "#FFE3EC", "Shirt": "#8FF7D6", "Pants": "#8E5CF7", "Shoes": "#FFFFFF",
                                   "Hair": "#F7F3FF",
                                   "Halo": {"shader": "Emissive", "color": "#FFE27A", "emission": 1.6}},
     "parts": [hair_cap()] + halo()},
    {"name": "Onyx", "colours": {"Skin": "#34303D", "Shirt": "#141419", "Pants": "#3B1F5C", "Shoes": "#F2B632",
                                 "Eyes": {"shader": "Emissive", "color": "#C77DFF", "emission": 1.8},
                                 "Horn": {"shader": "Emissive", "color": "#F2B632", "emission": 1.15}},
     "eyes": "Eyes", "parts": horns("Horn")},
    # Achievement characters: their own colour and accessory.
    {"name": "Acrobat", "colours": {"Skin": "#F5D0B5", "Shirt": "#E83E8C", "Pants": "#E83E8C", "Shoes": "#FFD23F",
                                    "JesterA": "#E63946", "JesterB": "#FFD23F", "Bell": "#FFF4C2"},
     "parts": [hat_dome("JesterA", 0.2, 0.33, 0.445)] + jester_points("JesterA", "JesterB", "Bell")},
    {"name": "Ghost", "backpack": False,
     "colours": {"Skin": "#EEF3FF", "Shirt": "#EEF3FF", "Pants": "#DCE4FA", "Shoes": "#DCE4FA",
                 "Eyes": "#2A2F45", "Sheet": "#E3EAFF"},
     "eyes": "Eyes",
     "parts": [part("Spine", "Sheet", "Capsule", "Sheet", (0, 0.0, -0.15), (0.36, 0.28, 0.06), (8, 0, 0)),
               head_part("Mouth", "Sphere", "Eyes", (0, 0.12, 0.185), (0.07, 0.05, 0.04))]},
    {"name": "Collector", "colours": {"Skin": "#D9A066", "Shirt": "#B89B64", "Pants": "#6B4F2F", "Shoes": "#4A3420",
                                      "Helmet": "#EDE0B8", "Sash": "#2E7D32"},
     "parts": [hat_dome("Helmet", 0.27, 0.32, 0.46), brim("Helmet", 0.56, 0.3),
               part("Spine", "Sash", "Cube", "Sash", (0, 0.13, 0), (0.33, 0.06, 0.285), (0, 0, 40))]},
    {"name": "Banker", "colours": {"Skin": "#F2C9A0", "Shirt": "#1E5631", "Pants": "#2B2B2B", "Shoes": "#111111",
                                   "Bowler": "#1A1A1A", "Gold": "#E9B824"},
     "parts": [hat_dome("Bowler", 0.24, 0.35, 0.39), brim("Bowler", 0.5, 0.31),
               head_part("Hatband", "Cylinder", "Gold", (0, 0.335, -0.01), (0.395, 0.022, 0.395)),
               part("Spine", "Bowtie", "Cube", "Gold", (0, 0.27, 0.1), (0.14, 0.05, 0.04))]},
    {"name": "Shortcut", "colours": {"Skin": "#9C6B45", "Shirt": "#B8F40E", "Pants": "#1C1C24", "Shoes": "#B8F40E",
                                     "Helmet": "#F7F7F7", "Visor": "#1B263B", "Stripe": "#E63946"},
     "parts": [head_part("Helmet", "Sphere", "Helmet", (0, 0.24, -0.01), (0.46, 0.43, 0.45)),
               head_part("Visor", "Sphere", "Visor", (0, 0.22, 0.11), (0.36, 0.13, 0.25)),
               head_part("Stripe", "Cube", "Stripe", (0, 0.41, -0.02), (0.08, 0.05, 0.36))]},
]

SHARED = {
    "Eyes": "#1B1B24",
    "PackCanvas": "#9C4A2F",
    "PackPocket": "#D98A4E",
    "Bedroll": "#3E7C59",
    "FlagPole": "#5C4330",
    "Flag": {"shader": "Emissive", "color": "#FF3B3B", "emission": 1.05},
}


def resolve(look):
    """Turns the look's part descriptions into meshes of its materials."""
    parts = []
    for bone_name, (name, primitive, slot, position, size, rotation) in look["parts"]:
        parts.append((bone_name, mesh(name, primitive, material_path(look, slot), position, size, rotation)))
    resolved = dict(look)
    resolved["parts"] = parts
    return resolved


# ---------------------------------------------------------------------------------------------
# The lineup: every look on one screen, facing the camera, each holding a plain pole.

LINEUP_ROWS = [  # bottom to top: achievements, commons, rares, legendaries
    ["Acrobat", "Ghost", "Collector", "Banker", "Shortcut"],
    ["Pip", "Juno", "Moss", "Tango"],
    ["Ruby", "Cobalt", "Saffron"],
    ["Aurora", "Onyx"],
]
ROW_RISE, ROW_DEPTH, SPACING = 2.3, 1.0, 1.08


def lineup():
    top = (len(LINEUP_ROWS) - 1) * ROW_RISE + 1.4
    pitch = 5
    distance = 12 + ROW_DEPTH * (len(LINEUP_ROWS) - 1) / 2
    centre = (top - 0.4) / 2
    children = [
        {"name": "Main Camera", "tag": "MainCamera",
         "position": vec(0, centre + distance * math.tan(math.radians(pitch)), -12), "rotation": [pitch, 0, 0],
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 4.8,
                         "clearFlags": "SolidColor", "backgroundColor": [0.93, 0.9, 0.84, 1]}]},
        {"name": "Directional Light", "rotation": [35, 25, 0],
         "components": [{"type": "Light", "shadows": "Soft", "shadowStrength": 0.45}]},
    ]
    for row, names in enumerate(LINEUP_ROWS):
        y, z = row * ROW_RISE, row * ROW_DEPTH
        children.append({"name": "Step" + str(row), "position": vec(0, y - 0.05, z), "scale": [6, 0.1, 1.4],
                         "components": [{"type": "MeshRenderer", "primitive": "Cube",
                                         "materials": [{"name": "Step", "color": [0.82, 0.78, 0.7, 1]}]},
                                        {"type": "BoxCollider"}]})
        for i, name in enumerate(names):
            x = (i - (len(names) - 1) / 2) * SPACING
            children.append({
                "name": name, "template": "Characters/" + name,
                "position": vec(x, y + 0.5, z), "rotation": [0, 195, 0],
                # A plain pole in the hands: without a level the character makes none.
                "children": [{"name": "Pole", "position": [0, POLE_HEIGHT, 0], "rotation": [0, 0, 90],
                              "scale": [0.045, 0.6, 0.045],
                              "components": [{"type": "MeshRenderer", "primitive": "Cylinder",
                                              "materials": [{"name": "Pole", "color": [0.2, 0.22, 0.3, 1]}]}]}],
            })
    return {"name": "CharacterLineup",
            "components": [{"type": "SceneRenderSettings", "ambientIntensity": 1.1}],
            "children": children}


# ---------------------------------------------------------------------------------------------
# Output.


def dumps(value, indent=0, used=0, width=110):
    """JSON with every object or list that fits on its line written on one line; `used` is how much of
    the line a key before the value takes."""
    flat = json.dumps(value)
    if indent + used + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, len(json.dumps(k)) + 2, width)
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, 0, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(value) + "\n")


def material(colour):
    return dict(colour) if isinstance(colour, dict) else {"color": colour}


def check_clearances():
    # The raised arms pass beside the head without cutting into it.
    head = (0, HIPS[1] + SPINE[1] + HEAD[1] + HEAD_CENTRE[1])
    sx, sy = SHOULDER_X, SHOULDER_HEIGHT
    dx, dy = ARM_VECTOR[0] / ARM_LENGTH, ARM_VECTOR[1] / ARM_LENGTH
    gap = abs((head[0] - sx) * dy - (head[1] - sy) * dx) - 0.045 - HEAD_SIZE[0] / 2
    assert gap > 0, "the arms cut into the head by %.3f" % -gap
    top = head[1] + HEAD_SIZE[1] / 2
    assert top < POLE_HEIGHT - 0.1, "the head reaches the pole"


def main():
    check_clearances()
    characters = RESOURCES / "Characters"
    materials = RESOURCES / "Materials" / "Characters"
    for folder in (characters, materials):
        if folder.exists():
            shutil.rmtree(folder)
    for slot, colour in SHARED.items():
        write(materials / "Shared" / (slot + ".json"), material(colour))
    write(RESOURCES / (RIG + ".json"), rig())
    for look in LOOKS:
        for slot, colour in look["colours"].items():
            write(materials / look["name"] / (slot + ".json"), material(colour))
        write(characters / (look["name"] + ".json"), character(resolve(look)))
    write(RESOURCES / "Scenes" / "CharacterLineup.json", lineup())


if __name__ == "__main__":
    main()
