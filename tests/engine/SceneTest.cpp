/*
 * Checks how SceneManager loads and unloads registered scenes. A scene is a name with a function
 * that fills its root object; a request returns an operation at once, and the work is seen as done
 * after the next frame. SceneController notes what it finds when it wakes and records its start in
 * shared variables, which SetUp resets for each test.
 */
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

// Stands in for the app's navigation root: scenes register with it when their controller starts.
std::vector<std::string> registered;
// -1 until a controller has started.
long long registeredAtFrame = -1;

class SceneController : public engine::Component {
public:
    bool sawSibling = false;
    // Finds the sibling only if waking is held back until the whole scene is built, because the
    // builder creates Panel after adding this component.
    void Awake() override { sawSibling = gameObject()->transform()->Find("Panel") != nullptr; }
    void Start() override {
        registered.push_back(gameObject()->name());
        registeredAtFrame = engine::Time::frameCount();
    }
};

class SceneTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registered.clear();
        registeredAtFrame = -1;
        SceneManager::Register("Home", [](GameObject& root) {
            // The controller is added before Panel on purpose of the check in Awake; swapped,
            // sawSibling would be true even if components woke straight away.
            root.AddComponent<SceneController>();
            GameObject::Create("Panel", &root);
        });
    }
};

}  // namespace

TEST_F(SceneTest, ARequestedSceneRegistersOnALaterFrame) {
    // Moves off frame 0 so that the expected start, 3 + 1 = 4, cannot be mistaken for a frame
    // count that begins at the load.
    Frames(3);
    auto operation = SceneManager::LoadSceneAsync("Home");
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->isDone());
    EXPECT_FALSE(SceneManager::IsLoaded("Home"));
    EXPECT_TRUE(registered.empty());
    bool completed = false;
    operation->OnCompleted([&completed] { completed = true; });

    Frames(1);
    EXPECT_EQ(registered, (std::vector<std::string>{"Home"}));
    EXPECT_EQ(registeredAtFrame, 4);
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(completed);
    GameObject* root = SceneManager::GetSceneRoot("Home");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Home");
    EXPECT_EQ(root->transform()->parent(), nullptr);
    // The whole scene was built before anything in it woke.
    EXPECT_TRUE(root->GetComponent<SceneController>()->sawSibling);
}

TEST_F(SceneTest, AnUnknownNameLoadsNothing) {
    // The refusal is a null operation and one logged problem, so callers have to test the result
    // before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Frames(2);
    EXPECT_TRUE(SceneManager::LoadedSceneNames().empty());
    EXPECT_TRUE(registered.empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, ScenesLoadAdditivelyAndUnloadByName) {
    SceneManager::Register("Main", [](GameObject& root) { GameObject::DontDestroyOnLoad(&root); });
    SceneManager::LoadSceneAsync("Main");
    SceneManager::LoadSceneAsync("Home");
    Frames(1);
    // The names are listed in the order of the requests.
    EXPECT_EQ(SceneManager::LoadedSceneNames(), (std::vector<std::string>{"Main", "Home"}));
    // A Ref compares equal to null once its object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<GameObject> home = SceneManager::GetSceneRoot("Home");
    engine::Ref<GameObject> main = SceneManager::GetSceneRoot("Main");

    auto unload = SceneManager::UnloadSceneAsync("Home");
    ASSERT_NE(unload, nullptr);
    EXPECT_FALSE(unload->isDone());
    EXPECT_TRUE(home != nullptr);
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(home == nullptr);

    // A root kept across loads outlives the unloading of its scene.
    SceneManager::UnloadSceneAsync("Main");
    Frames(1);
    EXPECT_TRUE(main != nullptr);
    EXPECT_TRUE(main->keepAcrossSceneLoads());
    EXPECT_TRUE(SceneManager::LoadedSceneNames().empty());
    // Home was unloaded above, so there is nothing to unload and the result is null.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Home"), nullptr);
}
