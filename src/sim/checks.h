// SPDX-License-Identifier: GPL-3.0-or-later
// What must hold after every action, each a named check. The map's, the party's square's,
// morale's and the types' are the game's own invariants, which the saved-game reader holds
// a file to as well. The others read the game's state and work the rules out again on
// their own (the buttons the exchange and fight dialogs must offer, the picker's points)
// instead of trusting the values the rules computed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/saved_game.h"
#include "sim/actions.h"

namespace ombrevald {
struct Game;
}

namespace ombrevald::sim {

// What went wrong; empty when the check holds.
using Finding = std::optional<std::string>;

struct Check {
  const char* Name;
  Finding (*Run)(const Game& game);
};

// The map's openings are two-way and none leads off the map.
Finding CheckOpenings(const Game& game);
// Every way up below the top level lies under a way down; none goes down from the last
// level; chambers have neither.
Finding CheckStairs(const Game& game);
// Squares outside the current map carry no flags.
Finding CheckOutsideMap(const Game& game);
// The party stands inside the map on an explored square.
Finding CheckPartyPosition(const Game& game);
// The party's square has at least one opening or way up or down.
Finding CheckWayOn(const Game& game);
// The Catalogue's types stand at the positions of their kinds. The Catalogue never
// changes during a run: this is checked once, when it is loaded.
Finding CheckCatalogue(const Game& game);
// Every pile entry, member and carried object is a type of the Catalogue; members are
// creatures and carry none. The piles looked at are those the map's record of changed
// piles names: all of a new map's, and later those an action may have written.
Finding CheckCatalogueTypes(const Game& game);
// The Party is empty only once the game has ended.
Finding CheckPartyPresent(const Game& game);
// StartMorale lies within 1 and the most the preferences allow; Morale never rises above
// StartMorale + 3.
Finding CheckMorale(const Game& game);
// The Deck is refilled whenever it runs out.
Finding CheckDeck(const Game& game);
// The exchange dialog's buttons are those the availability rules give.
Finding CheckExchangeButtons(const Game& game);
// The exchange dialog's tabs and cards belong to the selected member and the square met.
Finding CheckExchangeView(const Game& game);
// Go and Form Up are those the fight rules give.
Finding CheckFightButtons(const Game& game);
// The column totals are the sums of the formations.
Finding CheckFightTotals(const Game& game);
// The fighters are members of the Party and denizens of the party's square.
Finding CheckFormation(const Game& game);
// The picker's points and buttons follow its list and the card shown.
Finding CheckPicker(const Game& game);

// The members of the game as a restore of it gives them back: a restore hands each member
// its things one by one as they were saved, and GiveItem puts all but the category 5
// belongings in front, so those come back in reverse order.
std::vector<SavedMember> MembersAsRestored(const Game& game);
// What differs between a restored game and the bytes it was saved as, whose members are to
// come back as `members` (MembersAsRestored of the game saved) unless some deserted in the
// restore's morale step; nothing when it came back as it was saved. The bytes it writes
// again must be those saved, up to the members' records.
Finding RestoredDifference(const Game& restored, std::span<const std::uint8_t> saved,
                           const std::vector<SavedMember>& members, bool deserted);

// The checks of the map, worth running only when the map has changed.
const std::vector<Check>& MapChecks();
// The other checks that hold in a window, after every action taken there.
const std::vector<Check>& ChecksFor(Where where);

}  // namespace ombrevald::sim
