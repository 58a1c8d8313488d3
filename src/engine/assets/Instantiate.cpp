/*
 * Builds live object trees from templates, and copies a live object by writing it as JSON and
 * reading that back as a template. Each way in ends at TemplateBuilder, which makes the objects,
 * fills the component fields and resolves the references last, all inside one build scope. The
 * overload that is given a scene appends errors to the caller's list; the others log them and
 * still return what was built.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/ObjectReferences.h"
#include "engine/assets/ObjectTreeJson.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eq {

namespace {

constexpr const char* kDefaultName = "GameObject";

// Builds one template tree inside a build scope, so nothing wakes before every field and reference is set.
class TemplateBuilder {
public:
    TemplateBuilder(Scene& scene, std::vector<AssetError>& errors)
        : scene_(scene), errors_(errors), reader_({}, errors) {
        reader_.objects = &references_;
    }

    ObjectReferences& references() { return references_; }

    GameObject* Build(const Template& source, Transform* parent) {
        // Stays open until the return, so the references are resolved before this scope closes.
        Scene::BuildScope scope(scene_);
        GameObject* root = BuildNode(source, source.root(), parent, nullptr);
        // Has to wait for the whole tree, because a field may refer to an object that is built
        // after it.
        references_.Resolve(errors_);
        return root;
    }

private:
    // `fileRoot` is the root of the file the node is written in: its references start there.
    GameObject* BuildNode(const Template& file, const TemplateNode& node, Transform* parent,
                          Transform* fileRoot) {
        // The base is built first and the values set on this node are laid over it, so a node that
        // sets only a position keeps the base's rotation and scale. A base with its own base
        // recurses, the innermost being built first. The null fileRoot makes the base a file of
        // its own.
        GameObject* object = node.base ? BuildNode(*node.base, node.base->root(), parent, nullptr)
                                       : scene_.CreateGameObject(node.name.value_or(kDefaultName), parent);
        // Only the first node of a file arrives without a root; its children are handed the same
        // one. For a child with a base, the base's parts take that child's object as their root,
        // while the child's own parts keep the root of the outer file.
        if (!fileRoot) fileRoot = object->transform();
        if (node.base && node.name) object->SetName(*node.name);
        if (node.tag) object->SetTag(*node.tag);
        if (node.layer) object->SetLayer(*node.layer);
        Transform* transform = object->transform();
        if (node.position) transform->SetLocalPosition(*node.position);
        if (node.rotation) transform->SetLocalRotation(*node.rotation);
        if (node.scale) transform->SetLocalScale(*node.scale);
        for (const TemplateNode::Part& part : node.components) AddComponent(file, part, *object, fileRoot);
        for (const TemplateNode& child : node.children) BuildNode(file, child, transform, fileRoot);
        // An unset value leaves the state the base gave; a set one is applied once the parts and
        // children are in place.
        if (node.active) object->SetActive(*node.active);
        return object;
    }

    void AddComponent(const Template& file, const TemplateNode::Part& part, GameObject& object,
                      Transform* fileRoot) {
        Component* component = object.AddComponent(part.type->create());
        if (!part.enabled) component->SetEnabled(false);
        // The reader and the references are shared by all components, so both are pointed at this
        // part before it is read. For a part that comes from a base, errors then name the base's
        // file and not the file using it.
        reader_.MoveTo(file.file(), part.pointer);
        references_.SetRoot(fileRoot);
        part.type->read(*component, *part.fields, reader_);
    }

    Scene& scene_;
    std::vector<AssetError>& errors_;
    ObjectReferences references_;
    JsonReader reader_;  // one for every component, so its pointer's room is made once
};

void LogErrors(const std::vector<AssetError>& errors) {
    for (const AssetError& error : errors) Log::Error(error.ToString());
}

// A given parent decides alone: if it has no scene, the result is null and an error, with no
// fall-back to the active scene.
Scene* SceneFor(Transform* parent) {
    Scene* scene = parent ? parent->scene() : Scene::Active();
    if (!scene) Log::Error("Instantiate: there is no scene to build in");
    return scene;
}

}  // namespace

GameObject* Instantiate(const Template& source, Scene& scene, Transform* parent,
                        std::vector<AssetError>& errors) {
    return TemplateBuilder(scene, errors).Build(source, parent);
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    Scene* scene = SceneFor(parent);
    if (!scene) return nullptr;
    std::vector<AssetError> errors;
    GameObject* root = Instantiate(source, *scene, parent, errors);
    LogErrors(errors);
    return root;
}

GameObject* Instantiate(const TemplateRef& source, Transform* parent) {
    const Template* loaded = source.Get();
    if (!loaded) {
        Log::Error("Instantiate: no template at \"" + source.path() + "\"");
        return nullptr;
    }
    return Instantiate(*loaded, parent);
}

GameObject* InstantiateInPlaceOf(const Template& source, Component& standIn) {
    GameObject* holder = standIn.gameObject();
    Scene& scene = *holder->scene();
    Transform* place = holder->transform();
    GameObject* made = nullptr;
    {
        Scene::TurnScope turn(scene, standIn);
        made = Instantiate(source, place->parent());
    }
    if (!made) return nullptr;
    made->SetName(holder->name());
    // Ahead of the stand-in, which stays among the children until the end of the frame.
    made->transform()->SetSiblingIndex(place->GetSiblingIndex());
    scene.Destroy(holder);
    return made;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    Scene* scene = parent ? parent->scene() : original.scene();
    ObjectPaths paths(*original.transform());
    const nlohmann::json tree = WriteObjectTree(original, paths);

    // One list gathers the errors of reading the copy and of building it, and is logged once at
    // the end.
    std::vector<AssetError> errors;
    const std::string file = "copy of " + original.name();
    Template copy;
    JsonReader reader(file, errors);
    JsonCodec<Template>::Read(tree, copy, reader);

    TemplateBuilder builder(*scene, errors);
    // The references that lead out of the copied tree. They must be in place before Build, which
    // resolves references before it returns.
    builder.references().externals = std::move(paths.externals);
    GameObject* root = builder.Build(copy, parent);
    LogErrors(errors);
    return root;
}

}  // namespace eq
