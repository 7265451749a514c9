// The six pet templates: each is a pet the runner can make, with the animator parameters the code sets
// and a legs layer that shows while the pet trots and hides while it stands.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimatorController.h"
#include "tests/game/runner/PetFixture.h"

namespace {

using engine::AnimatorParameterKind;
using engine::Vector3;
using game::testing::PetTestBase;

class PetTemplatesTest : public PetTestBase, public ::testing::WithParamInterface<const char*> {
protected:
    // The local rotation of every transform that the layer's first state animates.
    std::vector<Vector3> LayerPose(const PetController& pet, int layer) const {
        const engine::AnimatorController& c = *pet.animator->controller();
        const engine::AnimationClip& clip =
            c.clips[static_cast<size_t>(c.layers[static_cast<size_t>(layer)].states[0].clip)];
        std::vector<Vector3> pose;
        for (const engine::AnimationCurve& curve : clip.curves)
            if (const engine::Transform* t = pet.transform()->Find(curve.path))
                pose.push_back(t->localEulerAngles());
        return pose;
    }
    static bool Moved(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (Vector3::Distance(a[i], b[i]) > 1) return true;
        return false;
    }
};

TEST_P(PetTemplatesTest, GreetsTrotsOnItsLegsAndStandsStill) {
    PetController* pet = MakePet(GetParam());
    ASSERT_NE(pet, nullptr);
    ASSERT_TRUE(pet->animator);
    EXPECT_EQ(pet->animator->gameObject(), pet->gameObject());
    const engine::AnimatorController* controller = pet->animator->controller();
    ASSERT_NE(controller, nullptr) << "the pet's controller loads";
    const auto kind = [&](const char* name) {
        const int index = controller->FindParameter(engine::Animator::StringToHash(name));
        EXPECT_GE(index, 0) << name;
        return index < 0 ? AnimatorParameterKind::Float
                         : controller->parameters[static_cast<size_t>(index)].kind;
    };
    EXPECT_EQ(kind("Action"), AnimatorParameterKind::Trigger);
    EXPECT_EQ(kind("Run"), AnimatorParameterKind::Bool);
    ASSERT_EQ(pet->animator->layerCount(), 3);
    EXPECT_EQ(pet->animator->GetLayerIndex("Legs"), 2);

    Frames(1);
    EXPECT_TRUE(pet->animator->GetCurrentAnimatorStateInfo(0).IsName("Action")) << "the greeting";

    // Away from its spot the pet trots: legs shown and moving, the standing layer hidden.
    pet->transform()->SetPosition(pet->transform()->position() + Vector3(-3, 0, 0));
    Frames(2);
    ASSERT_TRUE(Running(*pet));
    EXPECT_FLOAT_EQ(pet->animator->GetLayerWeight(2), 1);
    EXPECT_FLOAT_EQ(pet->animator->GetLayerWeight(1), 0);
    const std::vector<Vector3> stride = LayerPose(*pet, 2);
    Frames(6);
    EXPECT_TRUE(Moved(stride, LayerPose(*pet, 2))) << "the legs swing";

    // At its spot it stands: the legs layer hidden, the standing layer shown.
    pet->offsetTimeCounter = 100;
    pet->transform()->SetPosition(runner->transform()->position() + pet->offsetLastPosition);
    Frames(2);
    ASSERT_FALSE(Running(*pet));
    EXPECT_FLOAT_EQ(pet->animator->GetLayerWeight(2), 0);
    EXPECT_FLOAT_EQ(pet->animator->GetLayerWeight(1), 1);
    EXPECT_FALSE(ProblemsLogged()) << (log.lines.empty() ? "" : log.lines.back().text);
}

INSTANTIATE_TEST_SUITE_P(Pets, PetTemplatesTest,
                         ::testing::Values("PET_1", "PET_2", "PET_3", "PET_4", "PET_5", "PET_6"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
