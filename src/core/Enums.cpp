// Enumerator names of the enumerations in Enums, for sprite names, the driver and mission links.
#include "core/Enums.h"

// One line a name reads best as a table.
// clang-format off

std::string_view Enums::Name(CardType value) {
    // Each switch here lists its enumerators without a default, so a compiler that checks switches
    // can warn when a new one has no case. These suit names also end the face image names, which
    // is why "Spade" has to match the art files exactly.
    switch (value) {
        case CardType::None: return "None";
        case CardType::Clubs: return "Clubs";
        case CardType::Hearts: return "Hearts";
        case CardType::Diamonds: return "Diamonds";
        case CardType::Spade: return "Spade";
    }
    // Reached when the number matches no enumerator, such as a CardType cast from 5. Parse relies
    // on this empty result to skip unused numbers. The other returns view string literals, which
    // live as long as the program, so callers may keep them.
    return {};
}

std::string_view Enums::Name(CardVariables value) {
    // These are rank words, not the text on a card: SpriteName writes "1" or "10" and RankLabel
    // "A" where this gives "One" or "Ten".
    switch (value) {
        case CardVariables::One: return "One";
        case CardVariables::Two: return "Two";
        case CardVariables::Three: return "Three";
        case CardVariables::Four: return "Four";
        case CardVariables::Five: return "Five";
        case CardVariables::Six: return "Six";
        case CardVariables::Seven: return "Seven";
        case CardVariables::Eight: return "Eight";
        case CardVariables::Nine: return "Nine";
        case CardVariables::Ten: return "Ten";
        case CardVariables::Jack: return "Jack";
        case CardVariables::Queen: return "Queen";
        case CardVariables::King: return "King";
    }
    // Ranks start at 1, so 0 ends here too; Parse gets an empty text for 0 and goes on to One.
    return {};
}

std::string_view Enums::Name(CardBoard value) {
    // Both values are real places and there is no None, so Parse finds no match for "None" here.
    switch (value) {
        case CardBoard::CardHint: return "CardHint";
        case CardBoard::CardUse: return "CardUse";
    }
    return {};
}

std::string_view Enums::Name(CardPlayingEnums value) {
    // The foundations use the same holder names, so the text alone does not tell a tableau pile
    // from a foundation. The enumeration given to Parse decides.
    switch (value) {
        case CardPlayingEnums::holderOne: return "holderOne";
        case CardPlayingEnums::holderTwo: return "holderTwo";
        case CardPlayingEnums::holderThree: return "holderThree";
        case CardPlayingEnums::holderFour: return "holderFour";
        case CardPlayingEnums::holderFive: return "holderFive";
        case CardPlayingEnums::holderSix: return "holderSix";
        case CardPlayingEnums::holderSeven: return "holderSeven";
        // None comes after the piles here: Parse of "None" gives 7 for this enumeration, 4 for
        // ResultManager and 0 for CardType.
        case CardPlayingEnums::None: return "None";
    }
    return {};
}

std::string_view Enums::Name(ResultManager value) {
    // The first four names equal those of the first four tableau piles, with equal numbers as
    // well. "holderFive" matches nothing here, so Parse returns no value for it.
    switch (value) {
        case ResultManager::holderOne: return "holderOne";
        case ResultManager::holderTwo: return "holderTwo";
        case ResultManager::holderThree: return "holderThree";
        case ResultManager::holderFour: return "holderFour";
        case ResultManager::None: return "None";
    }
    return {};
}

std::string_view Enums::Name(Direction value) {
    // Left is 2 and Down is 3, so the numbers do not run clockwise; turning a direction by adding
    // 1 would go from Right to Left.
    switch (value) {
        case Direction::Up: return "Up";
        case Direction::Right: return "Right";
        case Direction::Left: return "Left";
        case Direction::Down: return "Down";
        case Direction::None: return "None";
    }
    return {};
}

std::string_view Enums::Name(EffectType value) {
    // Neither names nor numbers can be carried over from CardType. "Hearts" and "Diamonds" do not
    // match "Heart" and "Diamon", and number 1 is Clubs there but Spade here.
    switch (value) {
        case EffectType::None: return "None";
        case EffectType::Spade: return "Spade";
        case EffectType::Clubs: return "Clubs";
        case EffectType::Diamon: return "Diamon";
        case EffectType::Heart: return "Heart";
    }
    return {};
}

std::string_view Enums::Name(StateGame value) {
    // Parse compares exact text including case, so "ReStart" is found and "Restart" is not.
    switch (value) {
        case StateGame::None: return "None";
        case StateGame::Start: return "Start";
        case StateGame::Pause: return "Pause";
        case StateGame::Playing: return "Playing";
        case StateGame::Waiting: return "Waiting";
        case StateGame::GameOver: return "GameOver";
        case StateGame::ReStart: return "ReStart";
    }
    return {};
}

std::string_view Enums::Name(ModePlay value) {
    // "WiningMode" has a single n in the middle, unlike the mission name "PlayWinningMode", and
    // "Daily" has no "Mode" at the end. Cutting "Play" off a mission name therefore does not
    // always give a name found here.
    switch (value) {
        case ModePlay::None: return "None";
        case ModePlay::RandomMode: return "RandomMode";
        case ModePlay::WiningMode: return "WiningMode";
        case ModePlay::VegasMode: return "VegasMode";
        case ModePlay::Daily: return "Daily";
        case ModePlay::Level: return "Level";
    }
    return {};
}

std::string_view Enums::Name(DificultMode value) {
    // The words stand for the draw mode, so text read back through Parse must be "Easy" or "Hard",
    // not a number of cards.
    switch (value) {
        case DificultMode::None: return "None";
        case DificultMode::Easy: return "Easy";
        case DificultMode::Hard: return "Hard";
    }
    return {};
}

std::string_view Enums::Name(StartBtnGame value) {
    // These names are lower case with underscores, and 0 is "other" rather than "None".
    switch (value) {
        case StartBtnGame::other: return "other";
        case StartBtnGame::new_deal: return "new_deal";
        case StartBtnGame::replay_redeal: return "replay_redeal";
        case StartBtnGame::mode_button: return "mode_button";
    }
    return {};
}

std::string_view Enums::Name(Streak value) {
    // There is no None: 0 is a win, so a zeroed value reads as "win" and not as an unset outcome.
    switch (value) {
        case Streak::win: return "win";
        case Streak::draw: return "draw";
        case Streak::lose: return "lose";
    }
    return {};
}

std::string_view Enums::Name(EnumMission value) {
    // The modes come in the same order as in ModePlay but one number lower, as there is no None:
    // PlayVegasMode is 2 while VegasMode is 3. A plain cast between the two would pick the wrong
    // mode.
    switch (value) {
        case EnumMission::PlayRandomMode: return "PlayRandomMode";
        case EnumMission::PlayWinningMode: return "PlayWinningMode";
        case EnumMission::PlayVegasMode: return "PlayVegasMode";
        case EnumMission::PlayDailyMode: return "PlayDailyMode";
        case EnumMission::PlayLevel: return "PlayLevel";
    }
    return {};
}

std::string_view Enums::Name(LeaderboardValue value) {
    // Case is mixed within this one enumeration: "score" and "move" are lower case, "FirstTime" is
    // not.
    switch (value) {
        case LeaderboardValue::score: return "score";
        case LeaderboardValue::move: return "move";
        case LeaderboardValue::FirstTime: return "FirstTime";
    }
    return {};
}

std::string_view Enums::Name(SoundIndex value) {
    // Parse compares whole names, so the shared beginnings do not clash: "into_foundation" gives
    // 25, "into_foundation1" gives 28 and "into_foundation10" gives 37. The highest number, 38,
    // lies within the 64 that Parse tries; a sound numbered 64 or more would have a name here but
    // would not be found by it.
    switch (value) {
        case SoundIndex::None: return "None";
        case SoundIndex::Draw: return "Draw";
        case SoundIndex::Error: return "Error";
        case SoundIndex::Press: return "Press";
        case SoundIndex::Deal: return "Deal";
        case SoundIndex::Exp_Number: return "Exp_Number";
        case SoundIndex::Exp_Scale: return "Exp_Scale";
        case SoundIndex::Exp_Update: return "Exp_Update";
        case SoundIndex::Trophy: return "Trophy";
        case SoundIndex::pop_up_open: return "pop_up_open";
        case SoundIndex::pop_up_close: return "pop_up_close";
        case SoundIndex::into_talon: return "into_talon";
        case SoundIndex::hint: return "hint";
        case SoundIndex::undo: return "undo";
        case SoundIndex::card_place: return "card_place";
        case SoundIndex::card_unstack: return "card_unstack";
        case SoundIndex::card_surf: return "card_surf";
        case SoundIndex::you_won: return "you_won";
        case SoundIndex::star_receive: return "star_receive";
        case SoundIndex::star_day_update: return "star_day_update";
        case SoundIndex::star_month_update: return "star_month_update";
        case SoundIndex::into_tableou: return "into_tableou";
        case SoundIndex::into_foundation: return "into_foundation";
        case SoundIndex::level_up: return "level_up";
        case SoundIndex::win_screen: return "win_screen";
        case SoundIndex::into_foundation1: return "into_foundation1";
        case SoundIndex::into_foundation2: return "into_foundation2";
        case SoundIndex::into_foundation3: return "into_foundation3";
        case SoundIndex::into_foundation4: return "into_foundation4";
        case SoundIndex::into_foundation5: return "into_foundation5";
        case SoundIndex::into_foundation6: return "into_foundation6";
        case SoundIndex::into_foundation7: return "into_foundation7";
        case SoundIndex::into_foundation8: return "into_foundation8";
        case SoundIndex::into_foundation9: return "into_foundation9";
        case SoundIndex::into_foundation10: return "into_foundation10";
        case SoundIndex::into_foundation11: return "into_foundation11";
    }
    // The unused numbers 8, 9 and 10 end here. Parse of "Trophy" gets three empty texts for them,
    // skips each and matches at 11.
    return {};
}

std::string_view Enums::Name(MusicIndex value) {
    // The tracks have their own numbering, separate from the sounds: 4 is WinMusic here and Deal
    // in SoundIndex.
    switch (value) {
        case MusicIndex::None: return "None";
        case MusicIndex::Background_I: return "Background_I";
        case MusicIndex::Background_II: return "Background_II";
        case MusicIndex::Background_III: return "Background_III";
        case MusicIndex::WinMusic: return "WinMusic";
        case MusicIndex::LoseMusic: return "LoseMusic";
        case MusicIndex::StartMusic: return "StartMusic";
    }
    // Parse of an unknown track name comes here for 7 to 63, then gives up and returns no value.
    return {};
}
// clang-format on
