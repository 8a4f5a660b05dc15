/*
 * Builds an ordered JSON tree of the running scene by a depth-first walk, then adds the window
 * size, shown messages, open message box and audio state. sceneDumpJson puts the document together
 * and writeSceneDump sends it to a file, while nodeDumpJson runs the same walk over a single node.
 * Every result goes through written, which turns the tree into text. A full dump takes the effect
 * log from the audio engine, so it changes state; nodeDumpJson doesn't touch that log.
 */
#include "engine/SceneDump.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/MessageBox.h"
#include "engine/Node.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Three decimals keep dumps readable and stable across builds.
double tidy(float value) {
    // 1.23456 becomes 1234.56, rounds to 1235 and comes out as 1.235.
    double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    // -0.0004 rounds to negative zero, which equals 0 and is swapped for plain 0.0, so no "-0.0"
    // reaches the dump.
    return rounded == 0 ? 0.0 : rounded;
}

Json dump(Node& node) {
    Vec2 position = node.worldPosition();
    Rect box = node.worldBoundingBox();
    Color3B color = node.getColor();
    Json out;
    out["type"] = node.typeName();
    out["name"] = node.getName();
    out["z"] = node.getLocalZOrder();
    out["x"] = tidy(position.x);
    out["y"] = tidy(position.y);
    out["box"] = {tidy(box.minX()), tidy(box.minY()), tidy(box.maxX()), tidy(box.maxY())};
    out["visible"] = node.isVisible();
    out["opacity"] = node.getOpacity();
    out["color"] = {color.r, color.g, color.b};
    std::string image = node.imageName();
    out["image"] = image.empty() ? Json(nullptr) : Json(image);
    const std::string* text = node.text();
    // A null pointer gives null, but an empty text stays "", so the two can be told apart; an
    // empty image name becomes null.
    out["text"] = text ? Json(*text) : Json(nullptr);
    Json children = Json::array();
    for (Node* child : node.drawingOrder()) {
        children.push_back(dump(*child));
    }
    out["children"] = std::move(children);
    return out;
}

// Names, texts and messages may hold bytes from outside that are not UTF-8;
// they are shown as replacement characters rather than ending the run.
std::string written(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// The box open over the scene, where a script taps to close it, and how
// many wait behind it; null when none is open.
Json openMessageBox() {
    MessagePopup* box = director().messageBoxes().open();
    if (!box) {
        return nullptr;
    }
    Json out;
    out["name"] = box->getName();
    out["title"] = box->message().title;
    out["text"] = box->message().text;
    // A box without an OK button reports its position as (0, 0).
    Vec2 ok = box->okButton() ? box->okButton()->worldPosition() : Vec2{};
    out["ok"] = {tidy(ok.x), tidy(ok.y)};
    out["waiting"] = director().messageBoxes().waiting();
    return out;
}

} // namespace

std::string nodeDumpJson(Node& node) {
    return written(dump(node), -1);
}

std::string sceneDumpJson() {
    Size win = director().getWinSize();
    Json out;
    out["window"] = {static_cast<int>(win.width), static_cast<int>(win.height)};
    Scene* scene = director().getRunningScene();
    out["scene"] = scene ? dump(*scene) : Json(nullptr);
    Json messages = Json::array();
    for (const auto& message : shownMessages()) {
        // Each inner pair starts with a string, so the JSON library makes an object of the list
        // rather than an array.
        messages.push_back({{"title", message.title}, {"text", message.text}});
    }
    out["messages"] = std::move(messages);
    out["messageBox"] = openMessageBox();
    Json effects = Json::array();
    for (const auto& effect : audio().takeEffectLog()) {
        effects.push_back(effect.file);
    }
    const auto& music = audio().backgroundMusic();
    out["audio"] = {{"music", music ? Json(*music) : Json(nullptr)},
                    {"musicVolume", tidy(audio().getBackgroundMusicVolume())},
                    {"effectsVolume", tidy(audio().getEffectsVolume())},
                    {"effects", std::move(effects)}};
    return written(out, 1);
}

bool writeSceneDump(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The file is opened before the dump is built, so a path that can't be opened leaves the
    // effect log unspent.
    if (!file) {
        return false;
    }
    file << sceneDumpJson() << '\n';
    return static_cast<bool>(file);
}

} // namespace engine
