// Every screen of the game over many screen shapes, in both hands: the table with its HUD and
// each dialog opened in turn, then turned through tall phones, ordinary phones, tablets, a
// square screen, the landscape of each and a notched phone. On every shape each button and text
// lies inside the safe area, no two buttons lie on each other and no text spills out of its box.
// A dialog is opened once and turned through all the shapes while open, so the same walk also
// shows that a turn re-lays what is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverScript.h"

using nlohmann::json;

namespace {

struct Shape {
    const char* name;
    int width, height;
    // The safe area; an empty one is the whole screen.
    int x = 0, y = 0, w = 0, h = 0;
};

const Shape kShapes[] = {
    {"tall 9:19.5", 540, 1170},
    {"tall 9:19.5 landscape", 1170, 540},
    {"tall 9:21", 540, 1260},
    {"tall 9:21 landscape", 1260, 540},
    {"phone 9:16", 540, 960},
    {"phone 9:16 landscape", 960, 540},
    {"tablet 3:4", 720, 960},
    {"tablet 3:4 landscape", 960, 720},
    {"square", 800, 800},
    // A notch at the top and a home bar at the bottom; turned, the notch is at the left.
    {"notched 9:19.5", 540, 1170, 0, 70, 540, 1070},
    {"notched 9:19.5 landscape", 1170, 540, 70, 0, 1070, 515},
};

struct ScreenCase {
    const char* name;
    std::vector<json> open, close;
    // The object of a screen that is not a dialog; empty: the topmost dialog, else the HUD.
    std::string root;
};

json Cmd(const std::string& name, json fields = json::object()) {
    fields["cmd"] = name;
    return fields;
}
json Wait(double seconds) {
    return Cmd("wait", {{"seconds", seconds}});
}
json PressDialog(const std::string& caption) {
    return Cmd("press", {{"button", "dialog:" + caption}});
}

// The screens walked, one line each; a new screen adds its line (how it opens, how it closes).
std::vector<ScreenCase> Screens() {
    std::vector<json> blocked = {Cmd("deal", {{"deskcode", driverscript::Blocked()}, {"draw", 1}})};
    for (int t = 0; t < 24; ++t) blocked.push_back(Cmd("press", {{"button", "stock"}}));
    return {
        {"table", {}, {}},
        {"modes", {Cmd("popup", {{"open", "modes"}})}, {PressDialog("Close")}},
        {"settings", {Cmd("settings", {{"show", true}})}, {Cmd("settings", {{"show", false}})}},
        {"themes", {Cmd("theme", {{"show", true}})}, {Cmd("theme", {{"show", false}})}},
        {"statistics", {Cmd("stats", {{"show", true}})}, {Cmd("stats", {{"show", false}})}},
        {"how to play", {Cmd("popup", {{"open", "howtoplay"}})}, {Cmd("key", {{"key", "back"}})}},
        {"rate us", {Cmd("popup", {{"open", "rateus"}})}, {Cmd("key", {{"key", "back"}})}},
        {"yes/no", {Cmd("popup", {{"open", "quit"}})}, {PressDialog("Cancel")}},
        {"message",
         {Cmd("popup",
              {{"open", "message"},
               {"title", "Unlock Theme"},
               {"text", "Change the mode, the level of difficulty may change. This deal won't be recorded!"},
               {"button", "OK"}})},
         {PressDialog("OK")}},
        {"update",
         {Cmd("popup", {{"open", "message"},
                        {"icon", 4},
                        {"title", "Update!"},
                        {"text", "The new version is available.\n Please update?"},
                        {"button", "Yes"}})},
         {PressDialog("Yes")}},
        {"missions", {Cmd("missions", {{"show", true}})}, {Cmd("missions", {{"show", false}})}},
        {"calendar", {Cmd("calendar")}, {Cmd("calendar", {{"action", "close"}}), Wait(1)}},
        {"leaderboard", {Cmd("leaderboard", {{"open", "play"}})}, {Cmd("leaderboard", {{"close", true}})}},
        {"no moves", blocked, {PressDialog("Close")}},
        {"win",
         {Cmd("testpanel", {{"action", "Win now"}, {"show", false}}), Wait(15)},
         {PressDialog("NEW DEAL"), Cmd("until", {{"state", "Playing"}, {"timeout", 10}})}},
        {"level map", {Cmd("levelmap")}, {Cmd("levelmap", {{"close", true}})}},
    };
}

bool Inside(const json& r, const json& area) {
    const double slack = 1;
    return r["x"].get<double>() >= area["x"].get<double>() - slack &&
           r["y"].get<double>() >= area["y"].get<double>() - slack &&
           r["x"].get<double>() + r["w"].get<double>() <=
               area["x"].get<double>() + area["w"].get<double>() + slack &&
           r["y"].get<double>() + r["h"].get<double>() <=
               area["y"].get<double>() + area["h"].get<double>() + slack;
}
bool Overlap(const json& a, const json& b) {
    const double slack = 1;
    return a["x"].get<double>() + slack < b["x"].get<double>() + b["w"].get<double>() &&
           b["x"].get<double>() + slack < a["x"].get<double>() + a["w"].get<double>() &&
           a["y"].get<double>() + slack < b["y"].get<double>() + b["h"].get<double>() &&
           b["y"].get<double>() + slack < a["y"].get<double>() + a["h"].get<double>();
}
bool Within(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}

// The faults one uielements answer shows.
std::vector<std::string> Faults(const json& answer) {
    std::vector<std::string> faults;
    if (!answer.value("ok", false)) return {"no answer: " + answer.dump()};
    const json& area = answer["layout"]["safeArea"];
    const json& elements = answer["elements"];
    for (const json& e : elements) {
        const std::string what = e["kind"].get<std::string>() + " '" + e["label"].get<std::string>() + "' (" +
                                 e["path"].get<std::string>() + ") " + e["rect"].dump();
        if (!Inside(e["rect"], area)) faults.push_back(what + " leaves the safe area " + area.dump());
        if (e.value("overflows", false))
            faults.push_back(what + " spills out of its box: drawn " + e["drawn"].dump() + " in " +
                             e["box"].dump());
    }
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const json &a = elements[i], &b = elements[j];
            if (a["kind"] != "button" || b["kind"] != "button") continue;
            // A button inside another (a row that opens, with its own claim button) is one control.
            const std::string pa = a["path"], pb = b["path"];
            if (Within(pa, pb) || Within(pb, pa)) continue;
            if (Overlap(a["rect"], b["rect"]))
                faults.push_back("buttons '" + a["label"].get<std::string>() + "' " + a["rect"].dump() +
                                 " and '" + b["label"].get<std::string>() + "' " + b["rect"].dump() +
                                 " overlap");
        }
    return faults;
}

class LayoutDriverTest : public driverscript::DriverScript {
protected:
    // Walks every screen over every shape in one hand; answers the faults found.
    void Walk(bool rightHanded) {
        const std::vector<ScreenCase> screens = Screens();
        std::vector<json> c = {Cmd("until", {{"state", "Playing"}, {"timeout", 10}}),
                               Cmd("setprefs", {{"values", {{"RightHanded", rightHanded ? 1 : 0}}}}),
                               Cmd("newdeal", {{"mode", "RandomMode"}})};
        struct Check {
            size_t answer;
            std::string screen, shape;
        };
        std::vector<Check> checks;
        for (const ScreenCase& screen : screens) {
            c.push_back(Cmd("resize", {{"width", 540}, {"height", 960}}));
            c.insert(c.end(), screen.open.begin(), screen.open.end());
            c.push_back(Wait(1));
            for (const Shape& shape : kShapes) {
                c.push_back(Cmd("resize", {{"width", shape.width}, {"height", shape.height}}));
                json area = Cmd("safearea");
                if (shape.w > 0)
                    area.update({{"x", shape.x}, {"y", shape.y}, {"w", shape.w}, {"h", shape.h}});
                c.push_back(area);
                c.push_back(Wait(0.1));
                checks.push_back({c.size(), screen.name, shape.name});
                c.push_back(screen.root.empty() ? Cmd("uielements")
                                                : Cmd("uielements", {{"root", screen.root}}));
            }
            c.push_back(Cmd("resize", {{"width", 540}, {"height", 960}}));
            c.push_back(Cmd("safearea"));
            c.insert(c.end(), screen.close.begin(), screen.close.end());
            c.push_back(Wait(1));
        }
        DrawFrames();
        const std::vector<json> a = Run(c);
        ASSERT_EQ(a.size(), c.size());
        for (size_t i = 0; i < c.size(); ++i)
            EXPECT_TRUE(a[i].value("ok", false)) << c[i].dump() << " -> " << a[i].dump();
        const std::string hand = rightHanded ? "right-handed" : "left-handed";
        for (const Check& check : checks) {
            const json& answer = a[check.answer];
            // The screen being walked is the one on top (the table's HUD when no dialog is open).
            EXPECT_GT(answer.value("elements", json::array()).size(), 2u)
                << check.screen << ", " << check.shape;
            for (const std::string& fault : Faults(answer))
                ADD_FAILURE() << check.screen << " (" << answer.value("screen", "") << "), " << check.shape
                              << ", " << hand << ": " << fault;
        }
    }
};

TEST_F(LayoutDriverTest, EveryScreenKeepsInsideTheSafeAreaOnEveryShapeRightHanded) {
    Walk(true);
}

TEST_F(LayoutDriverTest, EveryScreenKeepsInsideTheSafeAreaOnEveryShapeLeftHanded) {
    Walk(false);
}

// A turn while the calendar or a dialog is open lays it out again as it stands: the month and
// day the player went to stay chosen, the statistics stay on the tab shown.
TEST_F(LayoutDriverTest, TurningTheScreenKeepsWhatAnOpenScreenShows) {
    const std::vector<json> c = {
        Cmd("until", {{"state", "Playing"}, {"timeout", 10}}),
        Cmd("clock", {{"now", "2026-03-20T09:00:00"}}),
        Cmd("calendar"),
        Cmd("calendar", {{"action", "previous"}}),
        Cmd("calendar", {{"action", "day"}, {"day", 9}}),
        Cmd("state"),
        Cmd("resize", {{"width", 1170}, {"height", 540}}),
        Cmd("safearea", {{"x", 70}, {"w", 1070}}),
        Wait(0.5),
        Cmd("state"),
        Cmd("calendar", {{"action", "close"}}),
        Wait(1),
        Cmd("stats", {{"show", true}, {"tab", 2}}),
        Cmd("resize", {{"width", 540}, {"height", 1170}}),
        Wait(0.5),
        Cmd("stats"),
    };
    const std::vector<json> a = Run(c);
    const json& before = a[5]["calendar"];
    const json& after = a[9]["calendar"];
    ASSERT_TRUE(after.is_object()) << a[9].dump();
    EXPECT_EQ(before["layout"], "portrait");
    EXPECT_EQ(after["layout"], "landscape");
    EXPECT_EQ(after["month"], 2);
    for (const char* field : {"year", "month", "selected", "dayCaption", "stateText", "progress"})
        EXPECT_EQ(after[field], before[field]) << field;
    EXPECT_EQ(a[9]["layout"]["orientation"], "landscape");
    EXPECT_EQ(a[9]["layout"]["safeArea"], json({{"x", 70}, {"y", 0}, {"w", 1070}, {"h", 540}}));
    EXPECT_TRUE(a.back()["shown"]) << a.back().dump();
    EXPECT_EQ(a.back()["tab"], 2) << a.back().dump();
}

}  // namespace
