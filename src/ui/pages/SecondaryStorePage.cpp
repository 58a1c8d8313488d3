/*
 * Runs the pole store: a grid of pole buttons and a live view of the player's character. A press
 * makes the selected button let go, then the pressed one saves its pole and sends the material,
 * which the tab puts on the character's own pole. The preview is no copy but a second camera aimed
 * at that character, with its viewport kept on the page's container. Buttons and tab each keep a
 * listening_ flag, so repeated calls neither link twice nor unlink what was not linked.
 */
#include "ui/pages/SecondaryStorePage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/DesignData.h"
#include "design/Phrases.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Methods.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "helpers/EventLink.h"
#include "player/Character.h"
#include "player/PlayerController.h"
#include "pole/PoleVisualBase.h"
#include "ui/pages/PageHelpers.h"

namespace {

GamePlayEvents& PoleStoreEvents() {
    return ActionsController::Instance()->gameplayEvents();
}

}  // namespace

void SecondaryStorePage::OpenPage() {
    SetTabsAndTutorial(LoadedUISettings().SecondaryStorePageTabIndex(), 0);
    MenuPage::OpenPage();
}

void SecondaryStorePage::OnCloseButton() {
    UIManager::Open(&UIManager::mainPage);
}

void AchSecondaryStoreLockButton::SetLevel(float _level) {
    if (!unlockLevel) return;
    // Rounding to an int keeps decimals out of the text: 12.0 gives "12", and 7.5 would give "8".
    unlockLevel->text = Phrases::Get("Lvl.") + " " + std::to_string(static_cast<int>(std::lround(_level)));
}

void AchSecondaryStoreUnlockButton::SetIcon(const std::string& _sprite) {
    if (poleIcon) poleIcon->sprite = _sprite;
}

void AchSecondaryStoreUnlockButton::SetSelect(bool _select) {
    if (selectMark) selectMark->SetActive(_select);
}

// Lock and selection are read from the saved data by pole name each time, not kept in the button.
// Names therefore have to be unique in the catalogue, or two buttons would share one state.
bool AchSecondaryStoreButton::IsLocked() const {
    return !SavedData::Instance()->IsPoleUnlocked(PoleName());
}

bool AchSecondaryStoreButton::IsSelected() const {
    return SavedData::Instance()->SelectedPole() == PoleName();
}

// Has to run before Setup, because the lock and selection checks use the name stored here.
void AchSecondaryStoreButton::InitStoreButton(const SecondaryAchivementDesign& _design) {
    achPoleRef = _design;
    if (lockButton) lockButton->SetLevel(static_cast<float>(_design.levelToComplete));
    if (unlockButton) unlockButton->SetIcon(_design.uiPoleImage);
}

// The mark is only ever set here, through Select; clearing it is left to OnSelectOtherPole. A
// saved pole that is still locked shows its locked look and is not selected, since Select returns
// early.
void AchSecondaryStoreButton::Setup() {
    const bool locked = IsLocked();
    if (lockButton) lockButton->gameObject()->SetActive(locked);
    if (unlockButton) unlockButton->gameObject()->SetActive(!locked);
    if (IsSelected()) Select();
}

void AchSecondaryStoreButton::Select() {
    if (IsLocked()) return;
    SavedData::Instance()->SetSelectedPole(PoleName());
    if (unlockButton) unlockButton->SetSelect(true);
    // Only the selected button listens for the next press. The flag keeps a repeated Select from
    // linking it a second time.
    if (!listening_) {
        LinkEvent(PoleStoreEvents().onStoreSelectButton, this, &AchSecondaryStoreButton::OnSelectOtherPole,
                  true);
        listening_ = true;
    }
    PoleStoreEvents().SendOnStoreSecondaryChanged(eq::Resources::Load<eq::Material>(achPoleRef.poleMaterial));
}

void AchSecondaryStoreButton::OnAchPoleStoreButton() {
    if (IsLocked()) return;
    // Sent before Select, or this button would already be listening and would clear its own mark.
    // With A selected and B pressed, A drops its mark and its link, then B saves itself, shows its
    // mark and links. Pressing A again makes it let go and take the selection back.
    PoleStoreEvents().SendOnStoreSelectButton();
    Select();
}

// This runs while onStoreSelectButton is being sent and unlinks itself there, so the event has to
// allow a listener to leave during a send.
void AchSecondaryStoreButton::OnSelectOtherPole() {
    if (unlockButton) unlockButton->SetSelect(false);
    if (!listening_) return;
    LinkEvent(PoleStoreEvents().onStoreSelectButton, this, &AchSecondaryStoreButton::OnSelectOtherPole,
              false);
    listening_ = false;
}

void AchSecondaryStoreButton::OnDisable() {
    // Drops the mark and the link but leaves the saved choice alone, so Setup can select the same
    // pole at the next opening.
    OnSelectOtherPole();
}

void AchSecondaryStoreButton::OnDestroy() {
    // After OnDisable the flag is already false, so this second call does not touch the events
    // again.
    OnSelectOtherPole();
}

void SecondaryStorePageTab::OnEnable() {
    // The buttons are built at the first opening that finds the list empty, and later openings
    // only refresh them.
    if (storeButtons.empty() && buttonsContainer) {
        for (const SecondaryAchivementDesign& design : DesignData::StoreSettings().itemStore) {
            auto* button = eq::Instantiate<AchSecondaryStoreButton>(achPolePrefab, buttonsContainer.get());
            // A button that could not be made is left out, so indexes in storeButtons, and those
            // in lockedPoles, need not match positions in the catalogue.
            if (!button) continue;
            button->gameObject()->SetName("Pole" + design.poleName);
            button->InitStoreButton(design);
            storeButtons.emplace_back(button);
        }
        LayOutButtons();
    }
    BuildPreview();
    lockedPoles.clear();
    for (std::size_t i = 0; i < storeButtons.size(); ++i) {
        if (!storeButtons[i]) continue;
        storeButtons[i]->Setup();
        if (storeButtons[i]->IsLocked()) lockedPoles.push_back(static_cast<int>(i));
    }
    // Linked after the buttons' Setup, so the material the selected button sends there does not
    // come back to this tab while it is being enabled.
    if (!listening_) {
        LinkEvent(PoleStoreEvents().onStoreSecondaryChanged, this,
                  &SecondaryStorePageTab::OnSelectedPoleChanged, true);
        listening_ = true;
    }
}

void SecondaryStorePageTab::LayOutButtons() {
    const int count = static_cast<int>(storeButtons.size());
    // At least one column, which also keeps the division below from dividing by zero.
    const int perRow = std::max(columns, 1);
    for (int i = 0; i < count; ++i) {
        auto* rect = storeButtons[static_cast<std::size_t>(i)]->GetComponent<eq::ui::RectTransform>();
        if (!rect) continue;
        const int row = i / perRow;
        // The number of cells in this row centres it. With 5 buttons in 3 columns, row 0 has
        // columns -1, 0 and 1, while row 1 has 2 cells at -0.5 and 0.5, so x is -112 and 112 and y
        // is -246 at the default spacing.
        const int inRow = std::min(perRow, count - row * perRow);
        const float column = static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) / 2.0f;
        rect->SetAnchoredPosition({column * cellSpacing.x, -static_cast<float>(row) * cellSpacing.y});
    }
}

void SecondaryStorePageTab::OnDisable() {
    if (listening_) {
        LinkEvent(PoleStoreEvents().onStoreSecondaryChanged, this,
                  &SecondaryStorePageTab::OnSelectedPoleChanged, false);
        listening_ = false;
    }
    // The camera draws straight to the screen, so it must not outlive the shown tab.
    if (chRef) scene()->Destroy(chRef.get());
    chRef = nullptr;
}

void SecondaryStorePageTab::OnDestroy() {
    // Harmless after an earlier OnDisable: the flag is false and chRef is empty by then.
    OnDisable();
}

void SecondaryStorePageTab::OnSelectedPoleChanged(const eq::Material* _material) {
    // This changes the pole the player's character really holds, not a preview copy. A null
    // material leaves the pole as it was.
    if (poleMr && _material) poleMr->SetSharedMaterial(*_material);
}

void SecondaryStorePageTab::BuildPreview() {
    // Any earlier camera goes first, so there is at most one. Without a character chRef stays
    // empty and PlacePreview does nothing.
    if (chRef) scene()->Destroy(chRef.get());
    chRef = nullptr;
    poleMr = nullptr;
    const PlayerController* player = PlayerController::Instance();
    const auto* character =
        player && player->character ? player->character->GetComponent<Character>() : nullptr;
    if (!character) return;
    if (character->poleVisual) poleMr = character->poleVisual->mf;
    eq::GameObject* object = scene()->CreateGameObject("PolePreviewCamera");
    auto* camera = object->AddComponent<eq::Camera>();
    camera->clearFlags = eq::CameraClearFlags::SolidColor;
    camera->backgroundColor = previewBackground;
    camera->fieldOfView = previewFieldOfView;
    // After the game's camera, before the UI.
    camera->depth = 10;
    chRef = object;
    // Placed at once, so the camera does not start out at its default position and full-screen
    // rectangle.
    PlacePreview();
}

void SecondaryStorePageTab::LateUpdate() {
    PlacePreview();
}

void SecondaryStorePageTab::PlacePreview() {
    if (!chRef || !characterContainer) return;
    auto* camera = chRef->GetComponent<eq::Camera>();
    const PlayerController* player = PlayerController::Instance();
    const eq::Transform* target = player && player->character ? player->character->transform() : nullptr;
    if (!camera || !target) return;
    const glm::vec3 at = target->position();
    eq::Transform* node = chRef->transform();
    // Sideways and forward offsets follow the character's facing, but the height is along the
    // world's up axis. For an unturned character at the origin the defaults put the camera at
    // (0.8, 1.6, 6.2), in front of it and looking back at (0, 1, 0).
    node->SetPosition(at + target->right() * previewOffset.x + glm::vec3(0, previewOffset.y, 0) +
                      target->forward() * previewOffset.z);
    node->LookAt(at + glm::vec3(0, previewLookHeight, 0));
    // The hole the page leaves, as fractions of the screen.
    const auto corners = characterContainer->GetScreenCorners();
    const glm::vec2 screen(static_cast<float>(eq::Screen::width()), static_cast<float>(eq::Screen::height()));
    // Two opposite corners are enough, and min and max make their order irrelevant. On a screen
    // 1080 wide, corners at x 270 and 810 give a rectangle starting at 0.25 with a width of 0.5.
    const glm::vec2 low = glm::min(corners[0], corners[2]) / screen;
    const glm::vec2 high = glm::max(corners[0], corners[2]) / screen;
    camera->rect = {low.x, low.y, std::max(high.x - low.x, 0.0f), std::max(high.y - low.y, 0.0f)};
}

void RegisterSecondaryStoreComponents() {
    using eq::ComponentRegistry;
    using eq::Methods;
    ComponentRegistry::Register<SecondaryStorePage>("SecondaryStorePage");
    // The character store registers the same name for its own page class, so the class has to tell
    // the two apart.
    Methods::Register("OnCloseButton", &SecondaryStorePage::OnCloseButton);
    ComponentRegistry::Register<SecondaryStorePageTab>("SecondaryStorePageTab");
    ComponentRegistry::Register<AchSecondaryStoreButton>("AchSecondaryStoreButton");
    ComponentRegistry::Register<AchSecondaryStoreLockButton>("AchSecondaryStoreLockButton");
    ComponentRegistry::Register<AchSecondaryStoreUnlockButton>("AchSecondaryStoreUnlockButton");
    Methods::Register("OnAchPoleStoreButton", &AchSecondaryStoreButton::OnAchPoleStoreButton);
}
