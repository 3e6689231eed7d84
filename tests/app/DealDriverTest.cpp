// The deal sources through the driver, on the committed deal library: a deal asked for before the
// table's first deal is the one dealt, a winning deal comes from the folder the target names and
// the target moves after a win and after a loss, a daily deal with a chosen day is that day's
// file, and a replay repeats the exact table.
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DriverScript.h"

namespace {

using nlohmann::json;

// The library comes from the build's resources tree, whatever the test environment says.
class DealDriverTest : public driverscript::DriverScript {
protected:
    void SetUp() override {
        DriverScript::SetUp();
        if (const char* old = std::getenv("KLONDIKE_RESOURCES")) previous_ = old;
        setenv("KLONDIKE_RESOURCES", KLONDIKE_RESOURCES_DIR, 1);
    }
    void TearDown() override {
        if (previous_)
            setenv("KLONDIKE_RESOURCES", previous_->c_str(), 1);
        else
            unsetenv("KLONDIKE_RESOURCES");
        DriverScript::TearDown();
    }

private:
    std::optional<std::string> previous_;
};

// The first card of a library file's "DeskCode": the card the deal puts on pile 0.
int FirstCard(const std::string& path) {
    std::ifstream in(std::string(KLONDIKE_SOURCE_DIR) + "/data/deals/" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const json record = json::parse(text.str(), nullptr, false);
    return record.is_object() ? record["DeskCode"][0].get<int>() : -1;
}

// The table as names and faces, without the places (which the same deal shares anyway).
std::string Faces(const json& state) {
    std::string out;
    for (const char* part : {"tableau", "stock"}) {
        const json& piles = std::string(part) == "stock" ? json::array({state[part]}) : state[part];
        for (const json& pile : piles) {
            for (const json& card : pile)
                out += card["name"].get<std::string>() + (card["up"].get<bool>() ? "^ " : " ");
            out += "| ";
        }
    }
    return out;
}

TEST_F(DealDriverTest, ADealAskedForBeforeTheFirstDealHasBegunIsTheOneDealt) {
    json ascending = json::array();
    for (int n = 0; n < 52; ++n) ascending.push_back(n);
    const auto a = Run({{{"cmd", "until"}, {"scene", "GamePlay"}},
                        {{"cmd", "deal"}, {"deskcode", ascending}, {"mode", "RandomMode"}},
                        {{"cmd", "state"}}});
    ASSERT_TRUE(a[1]["ok"].get<bool>()) << a[1].dump();
    EXPECT_EQ(a[1]["state"], "Playing");
    EXPECT_EQ(a[2]["tableau"][0][0]["n"], 0);
    EXPECT_EQ(a[2]["tableau"][6][6]["n"], 27);
    EXPECT_EQ(a[2]["deal"]["source"], "given");
}

TEST_F(DealDriverTest, AWinningDealComesFromTheTargetsFolderAndTheTargetMovesAfterAWinAndALoss) {
    std::vector<json> commands = {{{"cmd", "until"}, {"state", "Playing"}},
                                  {{"cmd", "setprefs"}, {"values", {{"CurrentWinrate", 70}}}},
                                  {{"cmd", "newdeal"}, {"mode", "WiningMode"}, {"draw", 1}},
                                  {{"cmd", "state"}},
                                  {{"cmd", "testpanel"}, {"action", "Win now"}, {"show", false}},
                                  // The win dialog opens once the win animation and the
                                  // experience award have played.
                                  {{"cmd", "wait"}, {"seconds", 10}},
                                  {{"cmd", "state"}},
                                  {{"cmd", "newdeal"}, {"mode", "WiningMode"}}};
    // Through the whole stock and one tap on the empty stock: the deal counts as played.
    for (int tap = 0; tap < 25; ++tap) commands.push_back({{"cmd", "press"}, {"button", "stock"}});
    commands.push_back({{"cmd", "newdeal"}, {"mode", "WiningMode"}});
    commands.push_back({{"cmd", "state"}});
    const auto a = Run(commands);

    const json& deal = a[2]["deal"];
    ASSERT_EQ(deal["source"], "winning") << a[2].dump();
    const int folder = deal["folder"].get<int>(), file = deal["file"].get<int>();
    EXPECT_GE(folder, 68);
    EXPECT_LE(folder, 71);
    EXPECT_GE(file, 1);
    EXPECT_EQ(deal["lastDealWin"], "onecard_" + std::to_string(folder) + "_" + std::to_string(file));
    EXPECT_EQ(a[3]["tableau"][0][0]["n"], FirstCard(deal["path"].get<std::string>()));
    EXPECT_EQ(a[3]["winrate"]["target"], 70);

    EXPECT_EQ(a[6]["state"], "GameOver");
    EXPECT_EQ(a[6]["winrate"]["target"], 68);
    EXPECT_EQ(a[6]["winrate"]["streak"]["winstreak"], 1);

    EXPECT_TRUE(a[a.size() - 3]["turned"].get<bool>()) << "the empty stock's tap was swallowed";
    EXPECT_EQ(a.back()["winrate"]["target"], 70);
    EXPECT_EQ(a.back()["winrate"]["streak"]["loseStreak"], 1);
}

TEST_F(DealDriverTest, ADailyDealWithAChosenDayDealsThatDaysFile) {
    const auto a = Run({{{"cmd", "until"}, {"state", "Playing"}},
                        {{"cmd", "setprefs"}, {"values", {{"TimeChoose", "2026-03-05"}}}},
                        {{"cmd", "newdeal"}, {"mode", "Daily"}},
                        {{"cmd", "state"}}});
    ASSERT_TRUE(a[2]["ok"].get<bool>()) << a[2].dump();
    EXPECT_EQ(a[2]["deal"]["source"], "daily");
    EXPECT_EQ(a[2]["deal"]["path"], "JsonData/Daily/desk1_10064");
    EXPECT_EQ(a[3]["tableau"][0][0]["n"], FirstCard("JsonData/Daily/desk1_10064"));
    EXPECT_EQ(a[3]["mode"], "Daily");
}

TEST_F(DealDriverTest, TheDeveloperPanelsDealIdIsTheWinningDealDealt) {
    const auto a = Run({{{"cmd", "until"}, {"state", "Playing"}},
                        {{"cmd", "testdeal"}, {"id", "57/12"}},
                        {{"cmd", "newdeal"}, {"mode", "WiningMode"}},
                        {{"cmd", "state"}},
                        {{"cmd", "testdeal"}},
                        {{"cmd", "newdeal"}}});
    ASSERT_TRUE(a[2]["ok"].get<bool>()) << a[2].dump();
    EXPECT_EQ(a[2]["deal"]["path"], "TextData/winning/57/12");
    EXPECT_EQ(a[2]["deal"]["lastDealWin"], "57/12");
    EXPECT_EQ(a[3]["tableau"][0][0]["n"], FirstCard("TextData/winning/57/12"));
    EXPECT_NE(a[5]["deal"]["lastDealWin"], "57/12");
}

TEST_F(DealDriverTest, AReplayRepeatsTheExactTable) {
    const auto a = Run({{{"cmd", "until"}, {"state", "Playing"}},
                        {{"cmd", "newdeal"}, {"mode", "RandomMode"}},
                        {{"cmd", "state"}},
                        {{"cmd", "press"}, {"button", "stock"}},
                        {{"cmd", "newdeal"}, {"replay", true}},
                        {{"cmd", "state"}},
                        {{"cmd", "newdeal"}, {"replay", true}, {"mode", "Daily"}}});
    ASSERT_TRUE(a[4]["ok"].get<bool>()) << a[4].dump();
    EXPECT_EQ(a[4]["deal"]["source"], "replay");
    EXPECT_EQ(Faces(a[5]), Faces(a[2]));
    EXPECT_EQ(a[5]["mode"], "RandomMode");
    EXPECT_FALSE(a[6]["ok"].get<bool>());
}

}  // namespace
