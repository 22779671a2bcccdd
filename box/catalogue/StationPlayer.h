#pragma once
// The small player on the bar: play/stop, previous and next over the twelve stations, and the
// station opened last. Windows are not touched here: each step says what the bar must do.
#include "box/catalogue/StationTable.h"

namespace box {

enum class PlayerAction {
    Nothing,     // leave the player window as it is
    Play,        // PlayStation(station): open that station in the player window
    ClosePlayer  // ask the player window to close (it fades out)
};

// The pictures the bar's play button gets after the step.
enum class PlayButtonLook { Unchanged, Playing, Stopped };

struct PlayerStep {
    PlayerAction action { PlayerAction::Nothing };
    int station { 0 }; // for Play: 1-12
    PlayButtonLook look { PlayButtonLook::Unchanged };
};

class StationPlayer {
public:
    // The station opened last: 1-12, or 0 before the first. Closing the player window keeps it,
    // so play starts the same station again.
    int currentStation() const { return m_currentStation; }

    // SelectStation: makes `number` (1-12) the current station and gives the share content of
    // that station through entryShareContent(station(number).entry).
    void select(int number);

    // The play/stop button. `playerWindowLoaded` is whether the player window is loaded now,
    // whatever it shows (a video counts too).
    PlayerStep playStop(bool playerWindowLoaded);

    // The previous station (station 12 before station 1 and before any).
    PlayerStep previous();

    // The next station (station 1 after station 12 and before any).
    PlayerStep next();

private:
    PlayerStep play(int number, PlayButtonLook look);

    int m_currentStation { 0 };
};

} // namespace box
