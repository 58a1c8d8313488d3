/*
 * Drives the store's character cells: their looks, selection and locked state. InitStoreButton
 * gives a cell its design and picks its locked look, after which Setup reads the saved progress.
 * Select saves the character, highlights the cell, subscribes it to onStoreSelectButton and sends
 * its prefab to the preview. A tap on another unlocked cell raises that event first, which makes
 * the previous cell unselect itself. InitStoreButton has to come before Setup, because the
 * character name and the locked look come from it.
 */
#include "ui/pages/PrimaryStoreCells.h"

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "ui/UIManager.h"
#include "ui/pages/PageHelpers.h"
#include "ui/pages/StoreAchievements.h"
#include "ui/popups/UnlockAchPrimaryPopup.h"

namespace {

// Sprites are optional: a cell without a picture shows its name and its look's colours, and a missing
// file is not worth an error for every cell.
void SetSpriteIfShipped(eq::ui::Image* image, const std::string& sprite) {
    if (!image) return;
    // An empty name or a missing file clears the sprite, so a picture set earlier does not linger.
    image->sprite = !sprite.empty() && eq::Resources::FindFile(sprite, {".png"}) ? sprite : std::string();
}

GamePlayEvents& Play() {
    return ActionsController::Instance()->gameplayEvents();
}

}  // namespace

void UILockPrimary::Select() {
    SetActiveIfSet(selectBg, true);
    SetActiveIfSet(unselectBg, false);
}

void UILockPrimary::Unselect() {
    SetActiveIfSet(selectBg, false);
    SetActiveIfSet(unselectBg, true);
}

void UILockWithPreview::SetCharacterIcon(const std::string& _sprite) {
    SetSpriteIfShipped(chIcon.get(), _sprite);
}

void UIUnlockPrimary::SetCharacterImage(const std::string& _sprite) {
    SetSpriteIfShipped(characterImage.get(), _sprite);
    // A portrait shows in its own colours; the template's colour is for the shape drawn without one.
    if (characterImage && !characterImage->sprite.empty()) characterImage->color = glm::vec4(1);
}

void UIUnlockPrimary::SetSelect(bool _select) {
    if (backgroundImage) backgroundImage->color = _select ? selectColor : unselectColor;
}

const std::string& StoreCharacterCell::CharacterName() const {
    return Design().characterName;
}

bool StoreCharacterCell::IsLocked() const {
    // Read from the saved progress on every call and not cached, so a character granted elsewhere
    // shows as unlocked at the next Setup.
    return !SavedData::Instance()->IsCharacterUnlocked(CharacterName());
}

bool StoreCharacterCell::IsSelected() const {
    return CharacterName() == SavedData::Instance()->SelectedCharacter();
}

void StoreCharacterCell::Setup() {
    const bool locked = IsLocked();
    if (lockedUI) lockedUI->gameObject()->SetActive(locked && !IsSelected());
    if (unlockedUI) unlockedUI->gameObject()->SetActive(!locked);
    if (nameLabel) nameLabel->text = CharacterName();
    // Refreshing the saved character's cell also subscribes it and sends its preview again, so
    // opening its group shows that character without a tap.
    if (IsSelected()) Select();
}

void StoreCharacterCell::Select() {
    if (IsLocked()) return;
    SavedData::Instance()->SetSelectedCharacter(CharacterName());
    if (unlockedUI) unlockedUI->SetSelect(true);
    Listen(true);
    Play().SendOnStorePrimaryChanged(eq::Resources::Load<eq::Template>(Design().characterPrefab),
                                     chRotAnimSpeed);
}

void StoreCharacterCell::Unselect() {
    if (unlockedUI) unlockedUI->SetSelect(false);
    Listen(false);
}

void StoreCharacterCell::SelectLocked(bool _select) {
    // The locked look is unset until InitStoreButton has run, and stays so when the template has
    // none.
    if (!lockedUI) return;
    if (_select)
        lockedUI->Select();
    else
        lockedUI->Unselect();
}

void StoreCharacterCell::OnStoreChButton() {
    if (IsLocked() || IsSelected()) return;
    // The event must go out before Select. Select subscribes this cell, so in the reverse order it
    // would receive its own event and unselect itself.
    Play().SendOnStoreSelectButton();
    Select();
}

void StoreCharacterCell::OnDisable() {
    // The saved selection is left alone, so the next Setup selects the cell again. The virtual
    // Unselect is not used here, so an achievement cell does not destroy its Ch3d object on
    // disable.
    if (unlockedUI) unlockedUI->SetSelect(false);
    Listen(false);
}

void StoreCharacterCell::Listen(bool _listen) {
    // Repeated calls with the same value do nothing, so running Setup several times leaves one
    // subscription.
    if (_listen == listening_) return;
    listening_ = _listen;
    if (_listen)
        Play().onStoreSelectButton.Add(this, &StoreCharacterCell::OnSelectButton);
    else
        Play().onStoreSelectButton.Remove(this, &StoreCharacterCell::OnSelectButton);
}

void PrimaryStoreButton::InitStoreButton(const StorePrimaryDesign& _design, eq::Transform* /*_container*/,
                                         float _rotSpeed) {
    // The cell keeps its own copy of the design, and CharacterName returns a reference into that
    // copy.
    scd = _design;
    chRotAnimSpeed = _rotSpeed;
    if (unlockedUI) unlockedUI->SetCharacterImage(scd.uiCharacterImage);
    // The look with a picture needs both a nonzero tab index and a template that has it; otherwise
    // the plain lock is used.
    const bool withPreview = LoadedUISettings().StorePageTabIndex() != 0 && lockWithPreview;
    if (withPreview) lockWithPreview->SetCharacterIcon(scd.uiCharacterImage);
    lockedUI = withPreview ? eq::Ref<UILockPrimary>(lockWithPreview) : lockUI;
    // Only the look in use ever shows.
    const eq::Ref<UILockPrimary> other = withPreview ? lockUI : eq::Ref<UILockPrimary>(lockWithPreview);
    if (other && other != lockedUI) other->gameObject()->SetActive(false);
}

void AchPrimaryStoreButton::InitStoreButton(const PrimaryAchivementDesign& _design, eq::Transform* _container,
                                            float _rotSpeed) {
    scd = _design;
    chRotAnimSpeed = _rotSpeed;
    Ch3dContainer = _container;
    // The container's first child is noted once, at this moment; Unselect destroys that object and
    // not whichever child is there later.
    if (_container && !_container->children().empty()) Ch3d = _container->children().front()->gameObject();
    if (unlockedUI) unlockedUI->SetCharacterImage(scd.characterInfo.uiCharacterImage);
    const bool withPreview = LoadedUISettings().StorePageTabIndex() != 0 && lockedWithPreview;
    if (withPreview) lockedWithPreview->SetCharacterIcon(scd.characterInfo.uiCharacterImage);
    lockedUI = withPreview ? eq::Ref<UILockPrimary>(lockedWithPreview) : lockUI;
    const eq::Ref<UILockPrimary> other = withPreview ? lockUI : eq::Ref<UILockPrimary>(lockedWithPreview);
    if (other && other != lockedUI) other->gameObject()->SetActive(false);
    // The bar has to belong to the locked look chosen above, since the other look is hidden. Its
    // fill is worked out here and not in Setup.
    progressFill = withPreview ? lockedWithPreviewFill : lockedProgressFill;
    if (progressFill) progressFill->fillAmount = AchievementFloatProgress(scd);
}

void AchPrimaryStoreButton::Unselect() {
    StoreCharacterCell::Unselect();
    if (Ch3d) scene()->Destroy(Ch3d.get());
}

void AchPrimaryStoreButton::OnStoreChButton() {
    if (IsLocked()) {
        UIManager* ui = UIManager::Instance();
        // The popup receives this cell. The shared handler is not reached, as it ignores locked
        // cells.
        if (ui && ui->unlockAchPopup) ui->unlockAchPopup->Open(this);
        return;
    }
    StoreCharacterCell::OnStoreChButton();
}
