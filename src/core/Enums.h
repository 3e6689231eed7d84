// Every enumeration of the game, nested in the holder Enums. The numbers are what is stored
// (saved deal record, preferences, analytics) and compared, so they never change. Next to the
// enumerations: their enumerator names as text (sprite names, the headless driver, mission
// links) and the suit colour rule that all placement rules rest on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Enums {
public:
    Enums() = delete;

    // Suit. The order Clubs, Hearts, Diamonds, Spade is also the order of the four suits within
    // a rank in the card-data table, so card number n has suit n % 4 + 1.
    enum class CardType { None = 0, Clubs = 1, Hearts = 2, Diamonds = 3, Spade = 4 };

    // Rank, ace low.
    enum class CardVariables {
        One = 1,
        Two = 2,
        Three = 3,
        Four = 4,
        Five = 5,
        Six = 6,
        Seven = 7,
        Eight = 8,
        Nine = 9,
        Ten = 10,
        Jack = 11,
        Queen = 12,
        King = 13,
    };

    // Where a card belongs: CardHint in the stock or the waste, CardUse on a tableau pile or a
    // foundation.
    enum class CardBoard { CardHint = 0, CardUse = 1 };

    // Tableau piles.
    enum class CardPlayingEnums {
        holderOne = 0,
        holderTwo = 1,
        holderThree = 2,
        holderFour = 3,
        holderFive = 4,
        holderSix = 5,
        holderSeven = 6,
        None = 7,
    };

    // Foundations.
    enum class ResultManager { holderOne = 0, holderTwo = 1, holderThree = 2, holderFour = 3, None = 4 };

    // Direction in which a pile spreads its cards.
    enum class Direction { Up = 0, Right = 1, Left = 2, Down = 3, None = 4 };

    // Suit effect; the suits come in a different order from CardType.
    enum class EffectType { None = 0, Spade = 1, Clubs = 2, Diamon = 3, Heart = 4 };

    // Game state; only Playing accepts player input.
    enum class StateGame {
        None = 0,
        Start = 1,
        Pause = 2,
        Playing = 3,
        Waiting = 4,
        GameOver = 5,
        ReStart = 6
    };

    // Play mode of a deal.
    enum class ModePlay { None = 0, RandomMode = 1, WiningMode = 2, VegasMode = 3, Daily = 4, Level = 5 };

    // Draw mode: Easy turns one card from the stock, Hard three.
    enum class DificultMode { None = 0, Easy = 1, Hard = 2 };

    // What asked for a deal; reported with the deal's analytics.
    enum class StartBtnGame { other = 0, new_deal = 1, replay_redeal = 2, mode_button = 3 };

    // Outcome of a winning-mode deal handed to the win-rate rule.
    enum class Streak { win = 0, draw = 1, lose = 2 };

    // The mode a mission's Play link opens.
    enum class EnumMission {
        PlayRandomMode = 0,
        PlayWinningMode = 1,
        PlayVegasMode = 2,
        PlayDailyMode = 3,
        PlayLevel = 4
    };

    // Leaderboard rankings.
    enum class LeaderboardValue { score = 0, move = 1, FirstTime = 2 };

    // Sound effects; the gaps are part of the numbering.
    enum class SoundIndex {
        None = 0,
        Draw = 1,
        Error = 2,
        Press = 3,
        Deal = 4,
        Exp_Number = 5,
        Exp_Scale = 6,
        Exp_Update = 7,
        Trophy = 11,
        pop_up_open = 12,
        pop_up_close = 13,
        into_talon = 14,
        hint = 15,
        undo = 16,
        card_place = 17,
        card_unstack = 18,
        card_surf = 19,
        you_won = 20,
        star_receive = 21,
        star_day_update = 22,
        star_month_update = 23,
        into_tableou = 24,
        into_foundation = 25,
        level_up = 26,
        win_screen = 27,
        into_foundation1 = 28,
        into_foundation2 = 29,
        into_foundation3 = 30,
        into_foundation4 = 31,
        into_foundation5 = 32,
        into_foundation6 = 33,
        into_foundation7 = 34,
        into_foundation8 = 35,
        into_foundation9 = 36,
        into_foundation10 = 37,
        into_foundation11 = 38,
    };

    // Music tracks.
    enum class MusicIndex {
        None = 0,
        Background_I = 1,
        Background_II = 2,
        Background_III = 3,
        WinMusic = 4,
        LoseMusic = 5,
        StartMusic = 6
    };

    // Enumerator names as written above ("Spade", "Playing", "into_foundation3"); an empty text
    // for a number outside the enumeration.
    static std::string_view Name(CardType value);
    static std::string_view Name(CardVariables value);
    static std::string_view Name(CardBoard value);
    static std::string_view Name(CardPlayingEnums value);
    static std::string_view Name(ResultManager value);
    static std::string_view Name(Direction value);
    static std::string_view Name(EffectType value);
    static std::string_view Name(StateGame value);
    static std::string_view Name(ModePlay value);
    static std::string_view Name(DificultMode value);
    static std::string_view Name(StartBtnGame value);
    static std::string_view Name(Streak value);
    static std::string_view Name(EnumMission value);
    static std::string_view Name(LeaderboardValue value);
    static std::string_view Name(SoundIndex value);
    static std::string_view Name(MusicIndex value);

    // The enumerator with that exact name, if any: Parse<Enums::StateGame>("Playing").
    template <class E>
    static std::optional<E> Parse(std::string_view name) {
        // Every enumeration here is numbered within 0..63.
        for (int n = 0; n < 64; ++n) {
            const std::string_view candidate = Name(static_cast<E>(n));
            if (!candidate.empty() && candidate == name) return static_cast<E>(n);
        }
        return std::nullopt;
    }

    // Hearts and diamonds are red, clubs and spades black; None has no colour.
    static bool IsRed(CardType suit) { return suit == CardType::Hearts || suit == CardType::Diamonds; }
    static bool IsBlack(CardType suit) { return suit == CardType::Clubs || suit == CardType::Spade; }
};
