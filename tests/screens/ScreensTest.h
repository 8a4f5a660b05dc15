#pragma once
// Screens on a fresh engine: the player's progress written as the level list
// would be saved, the world map (or a popup) as the running scene, and the
// item shops and the store replaced by plain layers that remember what they
// were handed, so that each screen is seen on its own.

#include "GameTest.h"
#include "economy/EconomyScreens.h"
#include "engine/Layer.h"
#include "player/Database.h"
#include "widgets/ButtonX.h"

#include <string>
#include <vector>

class SelectLevelScreen;

class ScreensTest : public GameTest {
  public:
    static constexpr int kLevels = 100;

  protected:
    void SetUp() override;
    void TearDown() override;

    static Database& db() { return *Database::getInstance(); }

    // Saves the level list: the stars given, then locked levels up to kLevels.
    void writeStars(const std::vector<int>& stars);
    // A level list in which `reached` is the first open level and all before it have `earned` stars.
    void writeReachedLevel(int reached, int earned = 3);
    // Line `line` (from 0) of a save file.
    std::string savedLine(const std::string& file, int line) const;
    // The saved level list, one entry per line.
    std::vector<int> savedStars() const;

    // Runs `scene` as the running scene and lets it settle for a frame.
    void show(const engine::Ptr<engine::Scene>& scene);
    // The start-up map as the running scene.
    SelectLevelScreen& showStartMap();
    engine::Scene& scene() const;
    engine::Node* child(const std::string& name) const;
    // The running scene's children without a name that are of type T.
    template <class T> T* unnamedChild() const {
        for (const auto& node : scene().getChildren()) {
            if (auto* found = dynamic_cast<T*>(node.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // Runs frames until a page turn started now has ended.
    void finishPageTurn();

    // A tap on a node, wherever it is drawn.
    void tapNode(const engine::Node* node);

    // Takes the knob of a volume bar and slides it to `x` in small steps that
    // keep the finger on it, then lifts the finger.
    void slideKnob(const ButtonX* knob, float x);

    // What the openers of the shops and the store handed over, down to
    // what closing the popup is to do.
    struct StoreOpening {
        StorePreviusScreenIs previous;
        StoreTypeIs goods;
        engine::Layer* layer;
        WhenClosed whenClosed;
    };
    struct ShopOpening {
        ShopItem item;
        int level;
        engine::Layer* layer;
        WhenClosed whenClosed;
    };
    std::vector<StoreOpening> storeOpenings;
    std::vector<ShopOpening> shopOpenings;
    // Makers that make nothing: a shop or store that cannot be made.
    void withoutEconomy();

    // The effects played since the last call.
    std::vector<std::string> effectsPlayed();
};

// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
