/*
 * Checks how the station player answers the bar's play, previous and next buttons from every
 * starting station, and that the station table gives each catalogue number its name, bar control,
 * window size and address. Each player call returns a PlayerStep that names the action to take,
 * the station and the play button's look. The tests also check that the player's own current
 * station follows that step.
 */
#include "box/catalogue/StationPlayer.h"
#include "base/GbkLiteral.h"

#include <gtest/gtest.h>

using namespace box;

namespace {

// Builds a player sitting on the given station. 0 means no station has been chosen yet, so no
// select call is made.
StationPlayer playerAt(int current)
{
    StationPlayer player;
    if (current != 0)
        player.select(current);
    return player;
}

} // namespace

TEST(StationPlayer, PlayStopFromEveryState)
{
    // Covers the unselected state 0 and every station. With nothing loaded, play starts the
    // current station, or station 1 from 0. With something loaded the same call closes the player,
    // except from 0, where there is nothing to do.
    for (int current = 0; current <= StationTable::kCount; ++current) {
        StationPlayer closed = playerAt(current);
        const PlayerStep play = closed.playStop(false);
        EXPECT_EQ(play.action, PlayerAction::Play);
        EXPECT_EQ(play.station, current == 0 ? 1 : current) << "from " << current;
        EXPECT_EQ(play.look, PlayButtonLook::Playing);
        EXPECT_EQ(closed.currentStation(), play.station);

        // Loaded means anything in the player window, a video opened after a station included.
        StationPlayer open = playerAt(current);
        const PlayerStep stop = open.playStop(true);
        EXPECT_EQ(stop.action, current == 0 ? PlayerAction::Nothing : PlayerAction::ClosePlayer) << "from " << current;
        EXPECT_EQ(stop.look, current == 0 ? PlayButtonLook::Unchanged : PlayButtonLook::Stopped);
        EXPECT_EQ(open.currentStation(), current) << "closing keeps the station for the next play";
    }
}

TEST(StationPlayer, PreviousAndNextWrapAroundFromEveryState)
{
    for (int current = 0; current <= StationTable::kCount; ++current) {
        StationPlayer backwards = playerAt(current);
        const PlayerStep previous = backwards.previous();
        EXPECT_EQ(previous.action, PlayerAction::Play);
        // Previous from 0 or 1 wraps to 12 and next from 12 wraps to 1. From 0, next gives 0 + 1 =
        // 1.
        EXPECT_EQ(previous.station, current <= 1 ? 12 : current - 1) << "from " << current;
        EXPECT_EQ(backwards.currentStation(), previous.station);

        StationPlayer forwards = playerAt(current);
        const PlayerStep next = forwards.next();
        EXPECT_EQ(next.station, current == 12 ? 1 : current + 1) << "from " << current;
        EXPECT_EQ(next.look, PlayButtonLook::Playing);
        EXPECT_EQ(forwards.currentStation(), next.station);
    }
}

TEST(StationTable, StationsAreNumberedInCatalogueOrderWithTheirWindowSizes)
{
    const StationTable table;
    struct Case {
        int number;
        const char* name;
        const char* control;
        int width;
        int height;
        const char* address;
    } cases[] = {
        {1, "酷狗音乐", "按钮1", 800, 580, "http://www.kugou.com/hao123.html"},
        {4, "QQ音乐", "按钮5", 800, 580, "http://y.qq.com/"},
        {5, "Ting电台", "按钮4", 800, 580, "http://ting.baidu.com/app/hao123/tingradio/"},
        {9, "豆瓣电台", "按钮9", 423, 213, "http://douban.fm/radio"},
        {12, "多米音乐", "按钮11", 330, 550, "http://app.duomi.com/webapp/"},
    };
    // Station numbers and control names do not line up (station 4 uses 按钮5 and station 12 uses
    // 按钮11), so each pairing is pinned here. Names are compared after GBK conversion, the form the
    // table's names are checked in.
    for (const Case& c : cases) {
        const Station& station = table.station(c.number);
        EXPECT_EQ(station.number, c.number);
        EXPECT_EQ(station.name, base::utf8ToGbkLossy(c.name));
        EXPECT_EQ(station.entry->control, c.control);
        EXPECT_EQ(station.width, c.width);
        EXPECT_EQ(station.height, c.height);
        EXPECT_EQ(station.address, c.address);
    }
}
