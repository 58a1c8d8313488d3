/*
 * Exercises a pool that keeps popups as switched-off children of a parent and hands them out
 * switched on. A popup's active flag is its whole state: Take looks for one that is off, and
 * switching it off, directly or through Finish, gives it back. Fill sets the template and parent
 * and must come before Take, which otherwise returns null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "helpers/PopupPool.h"
#include "ui/UiSceneTest.h"

namespace {

using nlohmann::json;

class PopupPoolTest : public UiSceneTest {
protected:
    PopupPoolTest() {
        std::vector<eq::AssetError> errors;
        eq::JsonReader reader("test popup", errors);
        // The template is read from JSON in memory, so the tests depend on no asset file.
        eq::JsonCodec<eq::Template>::Read(flow::Node("Popup", {{{"type", "RectTransform"}}}), popup, reader);
        EXPECT_TRUE(errors.empty());
        parent = root->transform();
    }
    // Counts only inactive children named "Popup", since the parent also holds the rest of the
    // fixture's UI.
    int Waiting() const {
        int waiting = 0;
        for (eq::Transform* child : parent->children())
            waiting += child->gameObject()->name() == "Popup" && !child->gameObject()->activeSelf();
        return waiting;
    }

    // Declared before the pool and so destroyed after it: Fill gets its address, and Take may make
    // more popups later.
    eq::Template popup;
    eq::Transform* parent = nullptr;
    PopupPool pool;
};

TEST_F(PopupPoolTest, FilledAheadPopupsWaitSwitchedOffAndAreTakenOnTop) {
    pool.Fill(&popup, parent, 3);
    EXPECT_EQ(pool.size(), 3);
    EXPECT_EQ(Waiting(), 3);
    eq::GameObject* taken = pool.Take();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->activeSelf());
    EXPECT_EQ(parent->GetChild(parent->childCount() - 1), taken->transform()) << "shown over its siblings";
    EXPECT_EQ(Waiting(), 2);
    // Filling again tops the pool up to the count; the one in use counts.
    pool.Fill(&popup, parent, 3);
    // Two waiting and one taken already make three, so nothing is added.
    EXPECT_EQ(pool.size(), 3);
}

TEST_F(PopupPoolTest, ADonePopupIsUsedAgainAndMorePopupsThanWaitAreMade) {
    pool.Fill(&popup, parent, 2);
    eq::GameObject* first = pool.Take();
    eq::GameObject* second = pool.Take();
    EXPECT_NE(first, second);
    eq::GameObject* third = pool.Take();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(pool.size(), 3) << "none waited, so one more was made";
    // Only this one is off, so the next Take has a single candidate and must return it.
    second->SetActive(false);  // done
    EXPECT_EQ(pool.Take(), second);
}

TEST_F(PopupPoolTest, DestroyedPopupsLeaveThePoolAndAnotherParentStartsAfresh) {
    pool.Fill(&popup, parent, 2);
    eq::GameObject* taken = pool.Take();
    context.scene.Destroy(taken);
    // Lets a frame pass so that the destroyed popup is gone before the pool is filled again.
    context.Frames(1);
    pool.Fill(&popup, parent, 2);
    EXPECT_EQ(pool.size(), 2);
    // One is left over from the first fill and one is new.
    EXPECT_EQ(Waiting(), 2);
    eq::Transform* other = flow::Build(flow::Node("Other", {{{"type", "RectTransform"}}}))->transform();
    pool.Fill(&popup, other, 1);
    // The two popups under the old parent no longer count.
    EXPECT_EQ(pool.size(), 1);
    EXPECT_EQ(pool.Take()->transform()->parent(), other);
    EXPECT_EQ(PopupPool().Take(), nullptr) << "nothing to make pop-ups from";
}

TEST_F(PopupPoolTest, FinishSwitchesAPooledPopupOffAndRemovesAnyOther) {
    pool.Fill(&popup, nullptr, 1);  // at the scene's root
    eq::GameObject* pooled = pool.Take();
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->transform()->parent(), nullptr);
    // Held by a Ref because Finish destroys the object and the test still asks about it
    // afterwards.
    eq::Ref<eq::GameObject> loose = flow::Build(flow::Node("Loose", {{{"type", "RectTransform"}}}));
    PopupPool::Finish(*pooled);
    PopupPool::Finish(*loose);
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_FALSE(pooled->IsDestroyed());
    EXPECT_TRUE(loose->IsDestroyed());
    EXPECT_EQ(pool.Take(), pooled) << "waiting for the next one";
}

}  // namespace
