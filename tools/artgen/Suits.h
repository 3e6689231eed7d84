// Vector suit symbols drawn as Bezier outlines, and the card identity names used in file names.
#pragma once

#include <cairo.h>

#include <string>

#include "Draw.h"

namespace artgen {

// Numbered like the game's suit enumeration.
enum class Suit { Clubs = 1, Hearts = 2, Diamonds = 3, Spade = 4 };

constexpr Suit kSuits[] = {Suit::Clubs, Suit::Hearts, Suit::Diamonds, Suit::Spade};

bool IsRed(Suit s);
// "Clubs", "Hearts", "Diamonds", "Spade": the suit's enumerator name.
std::string SuitName(Suit s);
// "1" … "10", "J", "Q", "K": the rank as file names spell it.
std::string RankText(int rank);
// "A", "2" … "10", "J", "Q", "K": the rank as a card shows it.
std::string RankLabel(int rank);
// The face image name of a card: rank text, "_", suit name (for example "Q_Diamonds").
std::string SpriteName(int rank, Suit s);

// Width of the symbol per unit of height.
double SuitAspect(Suit s);
// Appends the symbol's outline, `height` tall, centred on (cx, cy); `flip` turns it upside down.
void SuitPath(cairo_t* cr, Suit s, double cx, double cy, double height, bool flip = false);
// Fills the symbol with a gentle top-lit gradient of `color`.
void FillSuit(cairo_t* cr, Suit s, double cx, double cy, double height, Color color, bool flip = false);

}  // namespace artgen
