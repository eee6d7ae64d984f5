// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/checks.h"

#include <algorithm>
#include <sstream>

#include "game/base/convert.h"
#include "game/combat/fight.h"
#include "game/data/catalogue.h"
#include "game/data/game_invariants.h"
#include "game/data/kinds.h"
#include "game/game.h"

namespace ombrevald::sim {

namespace {

// The rules once more, from the state alone.

bool Creature(const TCritter& t) {
  // The test takes in every category from FightingFolk to Beasts, so it holds only while the
  // creature categories are numbered without a gap and nothing else is numbered between them.
  return t.Category >= category::FightingFolk && t.Category <= category::Beasts;
}

bool Belonging(const TCritter& t) {
  return t.Category == category::BulkyBelongings || t.Category == category::SmallBelongings;
}

bool Carries(const TPartyMember& m, int kind) {
  return std::any_of(m.Items.begin(), m.Items.end(),
                     [&](const auto& e) { return e.Object->Kind == kind; });
}

// A carried thing's Capacity is the room it takes up, while a member's own Capacity is the most
// that member can carry. CheckExchangeButtons sets the one against the other.
int LoadOf(const TPartyMember& m) {
  int sum = 0;
  for (const auto& e : m.Items) sum += e.Object->Capacity;
  return sum;
}

// Strength with the best one bonus a member's things give it.
int StrengthOf(const TPartyMember& m) {
  const TCritter& t = *m.Critter;
  // The sword is tested first and returns at once, so one of these folk who also carries the
  // gauntlets gets the sword's bonus alone. With the sword, Strength 3 becomes 4 and Strength 4
  // becomes 6. Other categories gain nothing from the sword and go on to the gauntlets.
  if ((t.Category == category::FightingFolk || t.Category == category::MagicFolk) &&
      Carries(m, kind::SilverSword))
    return t.Strength + (t.Strength > 3 ? 2 : 1);
  // The gauntlets add 2 for a Dwarf, nothing for a Mongoose and 1 for any other kind.
  if (Carries(m, kind::Gauntlets))
    return t.Strength + (t.Kind == kind::Mongoose ? 0 : t.Kind == kind::Dwarf ? 2 : 1);
  return t.Strength;
}

int MagicOf(const TPartyMember& m) {
  const TCritter& t = *m.Critter;
  if (!Carries(m, kind::RuneBook)) return t.Magic;
  // Both additions look at the bare Magic: 0 stays 0, 3 becomes 4 and 4 becomes 6. The book gives
  // no magic to a member who has none.
  return t.Magic + (t.Magic > 3 ? 1 : 0) + (t.Magic > 0 ? 1 : 0);
}

// The Knight, the Witch and the Thief cost the full sum of their three values, any other kind one
// point less. With values 2, 1 and 3 that is 6 points against 5.
int CostOf(const TCritter& t) {
  const int sum = t.Strength + t.Magic + t.Charisma;
  return t.Kind == kind::Knight || t.Kind == kind::Witch || t.Kind == kind::Thief ? sum : sum - 1;
}

int CreaturesOn(const Game& game, const Square& sq) {
  const Pile* pile = game.Map.SquarePile(sq);
  if (!pile) return 0;
  return static_cast<int>(
      std::count_if(pile->begin(), pile->end(), [](const auto& e) { return Creature(*e.Object); }));
}

// Collects mismatches between what a dialog shows and what the rules say it must.
class Mismatches {
 public:
  // The text is written from the dialog's side: shown is what the game holds, ruled is what this
  // file worked out. Swapping the two would turn the message round.
  void Expect(const char* what, bool shown, bool ruled) {
    if (shown != ruled)
      out_ += std::string(" ") + what + " is " + (shown ? "on" : "off") + ", rules say " +
              (ruled ? "on" : "off") + ";";
  }
  // Both values must have exactly the same type for T to be deduced, which is why callers cast
  // pointers to a common const type first. The message leaves the values out, so T needs no more
  // than operator==.
  template <typename T>
  void Same(const char* what, const T& shown, const T& ruled) {
    if (!(shown == ruled)) out_ += std::string(" ") + what + " differs;";
  }
  void Note(const std::string& s) { out_ += " " + s + ";"; }
  bool None() const { return out_.empty(); }
  // Gives nothing when no mismatch was collected, so callers may return it directly. Otherwise the
  // context is followed by all the mismatches, as in "picker: Add is on, rules say off;".
  Finding Result(const std::string& context) const {
    if (out_.empty()) return std::nullopt;
    return context + ":" + out_;
  }

 private:
  std::string out_;
};

// Whether the tabs shown are a first one, when given, then the texts of a list's entries.
template <typename List>
bool TabsOf(const std::vector<std::string>& shown, const std::string* first, const List& list) {
  std::size_t i = first ? 1 : 0;
  // The sizes are compared before any text is read, so neither shown[0] nor shown[i++] below can
  // run past the end.
  if (shown.size() != i + static_cast<std::size_t>(list.Count())) return false;
  if (first && shown[0] != *first) return false;
  for (const auto& e : list)
    if (shown[i++] != e.Text) return false;
  return true;
}

// What the exchange dialog works from, read straight from the game.
struct ExchangeFacts {
  bool here = false;
  const Pile* pile = nullptr;
  bool anything = false;
  // Judged by the first entry of the pile alone.
  bool creatures = false;
  bool stone = false;
  std::uint8_t attitude = 0;
  // Null when PartySelected points at no member. In that case pmCard stays null too.
  const TPartyMember* member = nullptr;
  // The object on the chosen tab of each side, null when that tab is out of range or there is
  // nothing to show.
  const TCritter* pmCard = nullptr;
  const TCritter* dnCard = nullptr;
};

// Every index is checked before it is used, so a selection or tab out of range leaves a null
// pointer here instead of a bad read. The checks then report it or treat it as nothing shown.
ExchangeFacts FactsOf(const Game& game) {
  const ExchangeModel& x = game.Exchange;
  ExchangeFacts f;
  const Square& p = game.PartyPosition;
  f.here = x.SquareMet() == p;
  f.pile = game.Map.SquarePile(x.SquareMet());
  f.anything = f.pile && !f.pile->Empty();
  // The test of f.anything must come first, as an empty or missing pile has no first entry.
  // Looking at one entry is enough only as long as creatures lie ahead of things in a pile.
  f.creatures = f.anything && Creature(*f.pile->Objects(0));
  f.attitude = game.Map.SquareDetail(x.SquareMet());
  // Both details count as stone. Stone creatures cannot be attacked or withdrawn from, and their
  // belongings can be taken without a thief.
  f.stone = f.attitude == sdStoneMedusa || f.attitude == sdMedusa;
  if (game.PartySelected >= 0 && game.PartySelected < game.Party.Count()) {
    f.member = game.Party.Objects(game.PartySelected);
    // Tab 0 is the member and tab n the carried thing n - 1. With three things, tabs 1 to 3 are
    // good and tab 4 leaves pmCard null.
    if (x.pmTabIndex == 0)
      f.pmCard = f.member->Critter;
    else if (x.pmTabIndex > 0 && x.pmTabIndex <= f.member->Items.Count())
      f.pmCard = f.member->Items.Objects(x.pmTabIndex - 1);
  }
  if (f.anything && x.dnTabIndex >= 0 && x.dnTabIndex < f.pile->Count())
    f.dnCard = f.pile->Objects(x.dnTabIndex);
  return f;
}

// The artifact table: whether the object on the party card can be used now. Artifacts
// are used from the party's own square, as what they act on lies there.
bool UseRule(const ExchangeFacts& f, int pmTabIndex) {
  // Tab 0 shows the member, not a thing that could be used, so it is ruled out together with
  // negative tabs.
  if (!f.here || pmTabIndex <= 0 || !f.pmCard || !f.member) return false;
  const bool pile = f.anything && f.dnCard;
  const TCritter& who = *f.member->Critter;
  switch (f.pmCard->Kind) {
    case kind::ElixirOfLife:
      // The Elixir needs a creature on the square's card. The Rune Book below asks for the Hermit
      // instead and does not mind which entry is shown.
      return pile && f.stone && f.creatures && Creature(*f.dnCard);
    case kind::RuneBook:
      return pile && f.stone && f.creatures && who.Kind == kind::Hermit;
    case kind::FlyingCarpet:
    case kind::HornOfWalls:
      // These two need nothing on the square: being carried by a member of a party that stands
      // here is enough.
      return true;
    case kind::ChangePotion:
      // Here the user's own kind decides, and the square's pile plays no part.
      return who.Kind == kind::Frog || who.Kind == kind::BlackCat || who.Kind == kind::Newt;
    case kind::WandOfExile:
      return pile && Creature(*f.dnCard) && f.dnCard->Kind != kind::Sorcerer &&
             f.dnCard->Kind != kind::Specter;
    case kind::Talisman:
      return pile && f.dnCard->Kind == kind::Specter;
    case kind::DragonLance:
      return pile &&
             (who.Category == category::FightingFolk || who.Category == category::MagicFolk) &&
             f.dnCard->Kind == kind::Dragon;
    default:
      return false;
  }
}

// Kind decides here, not category or weight. The callers add those conditions, so a true result
// alone does not mean that Take is on.
bool ThiefTakes(const ExchangeFacts& f) {
  return f.member && f.dnCard && f.member->Critter->Kind == kind::Thief &&
         f.dnCard->Kind != kind::Statue && f.dnCard->Kind != kind::Chest;
}

// The members as a saved game holds them, the Leader first.
std::vector<SavedMember> MembersOf(const Game& game) {
  std::vector<SavedMember> members;
  members.reserve(static_cast<std::size_t>(game.Party.Count()));
  for (const auto& e : game.Party) {
    SavedMember& m = members.emplace_back();
    // Names are cut to the length a saved game keeps. Without this, a long name would differ from
    // its restored self and RestoredDifference would report a change that saving always makes.
    m.Name = CutToBytes(e.Text, kSavedNameBytes);
    m.Kind = e.Object->Critter->Kind;
    m.Loyalty = e.Object->Loyalty;
    for (const auto& item : e.Object->Items) m.Carried.push_back(item.Object->Kind);
  }
  return members;
}

// The bytes the members' records take at the end of a saved game: a name of one length
// byte and 15 character bytes, the kind, the loyalty, the carried kinds and their mark.
std::size_t MemberBytes(const std::vector<SavedMember>& members) {
  std::size_t n = 0;
  // The sum must follow the record layout exactly, since RestoredDifference finds the start of the
  // members by counting back from the end. A member with 3 things takes 1 + 15 + 1 + 2 + 3 + 1 =
  // 23 bytes.
  for (const SavedMember& m : members) n += 1 + kSavedNameBytes + 1 + 2 + m.Carried.size() + 1;
  return n;
}

}  // namespace

Finding CheckOpenings(const Game& game) {
  return OpeningsBreach(MapFlagsOf(game));
}

Finding CheckStairs(const Game& game) {
  return StairsBreach(MapFlagsOf(game));
}

Finding CheckOutsideMap(const Game& game) {
  return OutsideMapBreach(MapFlagsOf(game));
}

Finding CheckPartyPosition(const Game& game) {
  return PartyPositionBreach(MapFlagsOf(game), game.PartyPosition);
}

Finding CheckWayOn(const Game& game) {
  return WayOnBreach(MapFlagsOf(game), game.PartyPosition);
}

Finding CheckCatalogueTypes(const Game& game) {
  return ChangedTypesBreach(game);
}

Finding CheckCatalogue(const Game& game) {
  for (int p = 0; p < game.Catalogue.Count(); ++p)
    if (game.Catalogue.Objects(p)->Kind != p)
      return "the Catalogue holds kind " + std::to_string(game.Catalogue.Objects(p)->Kind) +
             " at position " + std::to_string(p);
  return std::nullopt;
}

Finding CheckPartyPresent(const Game& game) {
  if (game.Party.Empty() && !game.GameEnded()) return "the Party is empty in a game still running";
  return std::nullopt;
}

Finding CheckMorale(const Game& game) {
  return MoraleBreach(game.Morale, game.StartMorale);
}

Finding CheckDeck(const Game& game) {
  if (game.Deck.Empty()) return "the Deck is empty";
  return std::nullopt;
}

// Each button is worked out from FactsOf and not from the other buttons the model shows, so one
// wrong button cannot hide another. All mismatches are gathered into a single finding.
Finding CheckExchangeButtons(const Game& game) {
  // With an empty Party the dialog is left as it was: the game is over.
  if (game.Party.Empty()) return std::nullopt;
  const ExchangeModel& x = game.Exchange;
  const ExchangeFacts f = FactsOf(game);
  // This must stay ahead of the rules below, which use f.member without asking again.
  if (!f.member) return "no party member is selected";

  const bool attack = f.here && f.creatures && !f.stone;
  const bool greet = f.here && f.creatures && f.attitude != sdHostile;
  const bool withdraw = f.here && f.creatures && !f.stone && game.ArrivalSide != 0;
  // Done and Withdraw are never on together. When ArrivalSide is 0 and living creatures are here,
  // Withdraw is off and Cornered decides: if it is set, Done is off as well and the party cannot
  // leave by either button.
  const bool done = !withdraw && !(game.Cornered && f.here && f.creatures && !f.stone);
  bool take = false;
  // The limit itself is allowed: a member who can carry 5 and holds 3 may take a thing of 2 but
  // not one of 3. With no creatures about, anything that fits may be taken. With creatures, it
  // must be a belonging, and they must be stone or the taker a thief.
  if (f.here && f.anything && f.dnCard &&
      LoadOf(*f.member) + f.dnCard->Capacity <= f.member->Critter->Capacity)
    take = !f.creatures || (Belonging(*f.dnCard) && (f.stone || ThiefTakes(f)));
  // This does not ask whether the party is here or whether the thing fits, so the flag can be set
  // while Take is off.
  const bool watched = f.anything && !f.stone && f.creatures && ThiefTakes(f);
  // Only belongings are put down, and only where the party stands.
  const bool drop = f.here && f.pmCard && Belonging(*f.pmCard);

  Mismatches m;
  m.Expect("Attack", x.FightBtnEnabled, attack);
  m.Expect("Greet", x.GreetBtnEnabled, greet);
  m.Expect("Withdraw", x.BackupBtnEnabled, withdraw);
  m.Expect("Done", x.DoneBtnEnabled, done);
  m.Expect("Take", x.TakeSBEnabled, take);
  m.Expect("Use", x.UseBtnEnabled, UseRule(f, x.pmTabIndex));
  m.Expect("Drop", x.DropSBEnabled, drop);
  m.Expect("TheftWatched", game.TheftWatched != 0, watched);
  // EscapeUser is looked at only while the carpet is on the party's card. With another card shown,
  // its value does not matter to this check.
  if (f.pmCard && f.pmCard->Kind == kind::FlyingCarpet && x.EscapeUser != f.member)
    m.Note("EscapeUser is not the member holding the escape artifact");
  if (m.None()) return std::nullopt;
  std::ostringstream ctx;
  // The casts to int make the stream print numbers, where a value of one byte would come out as a
  // character.
  ctx << "square " << SquareText(x.SquareMet()) << (f.here ? " here" : " afar") << ", attitude "
      << int(f.attitude) << ", Cornered " << int(game.Cornered) << ", ArrivalSide "
      << int(game.ArrivalSide);
  return m.Result(ctx.str());
}

Finding CheckExchangeView(const Game& game) {
  if (game.Party.Empty()) return std::nullopt;
  const ExchangeModel& x = game.Exchange;
  const ExchangeFacts f = FactsOf(game);
  Mismatches m;
  if (!f.member)
    return "the selected member " + std::to_string(game.PartySelected) + " is not in the Party";
  m.Same("the member shown", static_cast<const TPartyMember*>(x.pmMember), f.member);
  // The first tab carries the name of the member's type, not the name the player gave the member.
  // The carried things follow in their order.
  m.Same("the party tabs", TabsOf(x.pmTabs, &f.member->Critter->Name, f.member->Items), true);
  if (!f.pmCard) m.Note("the party tab " + std::to_string(x.pmTabIndex) + " is out of range");
  m.Same("the party card", static_cast<const TCritter*>(x.pmCard), f.pmCard);
  m.Same("the party card's picture", x.pmView.Type, f.pmCard);
  // A square without a pile must show no tabs at all, so tabs left over from an earlier square are
  // a mismatch.
  m.Same("the square's tabs", f.pile ? TabsOf(x.dnTabs, nullptr, *f.pile) : x.dnTabs.empty(), true);
  m.Expect("the square's cards", x.dnCardStackVisible, f.anything);
  m.Expect("the party's cards", x.pmCardStackVisible, f.here);
  // On an empty square the cards are hidden, so what the model still holds for them is not
  // compared.
  if (f.anything) {
    if (!f.dnCard) m.Note("the square's tab " + std::to_string(x.dnTabIndex) + " is out of range");
    m.Same("the first denizen", static_cast<const TCritter*>(x.dnHead),
           static_cast<const TCritter*>(f.pile->Objects(0)));
    m.Same("the square's card", static_cast<const TCritter*>(game.dnCard), f.dnCard);
    m.Same("the square card's picture", x.dnView.Type, f.dnCard);
  }
  if (m.None()) return std::nullopt;
  return m.Result("exchange on " + SquareText(x.SquareMet()));
}

Finding CheckFightButtons(const Game& game) {
  const FightModel& fm = game.Fight;
  // With no columns the loop below does not run, so Go has to start as off.
  bool go = fm.ColumnCount > 0;
  for (int c = 0; c < fm.ColumnCount; ++c) {
    // Either of the two front lines will do, but each column in use needs a fighter there on both
    // sides. A single column with only rear fighters on one side turns Go off.
    const bool enemyFront = fm.EnemyFormation[0][c] || fm.EnemyFormation[1][c];
    const bool partyFront = fm.PartyFormation[0][c] || fm.PartyFormation[1][c];
    if (!enemyFront || !partyFront) go = false;
  }
  const bool formUp = CreaturesOn(game, game.PartyPosition) > 0;
  Mismatches m;
  m.Expect("Go", fm.FightBtnEnabled, go);
  m.Expect("Form Up", fm.ReformBtnEnabled, formUp);
  if (m.None()) return std::nullopt;
  return m.Result("fight with " + std::to_string(fm.ColumnCount) + " columns");
}

Finding CheckFightTotals(const Game& game) {
  const FightModel& fm = game.Fight;
  // All columns are summed, also those past ColumnCount, so a total left standing in an unused,
  // empty column is found.
  for (int c = 0; c < kFightColumns; ++c) {
    int enemy = 0, friends = 0;
    for (int line = 0; line < kFightLines; ++line) {
      const bool front = line < 2;
      if (const TCritter* t = fm.EnemyFormation[line][c])
        enemy += front ? t->Strength + t->Magic : t->Magic;
      if (const TPartyMember* mem = fm.PartyFormation[line][c]) {
        // Strength counts only in the two front lines, and in a magic-only column only for a
        // bearer of the Silver Sword. A member with Magic 2 and Strength 3 and no artifacts adds 5
        // in front, but 2 in a rear line or a magic-only column.
        if (!front || (fm.MagicOnlyColumn[c] && !Carries(*mem, kind::SilverSword)))
          friends += MagicOf(*mem);
        else
          friends += MagicOf(*mem) + StrengthOf(*mem);
      }
    }
    // Surprise is added once per column, after the fighters. The party gets its point only where
    // its total is above 0, while the enemy gets one in every column in use, so an enemy total of
    // 0 becomes 1.
    if (c < fm.ColumnCount) {
      if (game.Surprise == 1 && friends > 0) ++friends;
      if (game.Surprise == -1) ++enemy;
    }
    if (fm.FriendTotal[c] != friends || fm.EnemyTotal[c] != enemy)
      return "column " + std::to_string(c) + " shows " + std::to_string(fm.FriendTotal[c]) +
             " against " + std::to_string(fm.EnemyTotal[c]) + ", the formations make " +
             std::to_string(friends) + " against " + std::to_string(enemy);
  }
  return std::nullopt;
}

Finding CheckFormation(const Game& game) {
  const FightModel& fm = game.Fight;
  if (fm.ColumnCount < 0 || fm.ColumnCount > kFightColumns)
    return "ColumnCount " + std::to_string(fm.ColumnCount);
  const Pile* pile = game.Map.SquarePile(game.PartyPosition);
  for (int line = 0; line < kFightLines; ++line)
    for (int c = 0; c < kFightColumns; ++c) {
      if (const TPartyMember* mem = fm.PartyFormation[line][c]) {
        if (game.Party.IndexOfObject(mem) < 0)
          return "party line " + std::to_string(line) + " column " + std::to_string(c) +
                 " holds someone who is no member";
        if (fm.Cells[PartyRow(line)][c].empty()) return "a party fighter's cell has no name";
      }
      if (const TCritter* t = fm.EnemyFormation[line][c]) {
        // A denizen is known by its type, and several of one type share the same pointer. Finding
        // the pointer on the square is therefore not enough: three cells holding a type of which
        // two stand there is a breach.
        int cells = 0;
        for (const auto& l : fm.EnemyFormation)
          cells += static_cast<int>(std::count(l.begin(), l.end(), t));
        const int onSquare =
            pile ? static_cast<int>(std::count_if(pile->begin(), pile->end(),
                                                  [&](const auto& e) { return e.Object == t; }))
                 : 0;
        if (cells > onSquare)
          return std::to_string(cells) + " \"" + t->Name + "\" fight, " + std::to_string(onSquare) +
                 " stand on the square";
        if (fm.Cells[EnemyRow(line)][c].empty()) return "a denizen's cell has no name";
      }
    }
  return std::nullopt;
}

Finding CheckPicker(const Game& game) {
  const PickPartyModel& p = game.Picker;
  Mismatches m;
  // The types listed are the pickable ones of the Catalogue, in its order.
  int listed = 0;
  bool same = true;
  for (const auto& e : game.Catalogue)
    if (e.Object->Kind >= kind::FirstPickable && e.Object->Kind <= kind::LastPickable) {
      // The two lists are walked in step, and the bound is tested before the entry is read. A list
      // that is too short fails here, one that is too long fails on the count after the loop.
      same = same && listed < game.PickableTypes.Count() &&
             game.PickableTypes.Objects(listed) == e.Object;
      ++listed;
    }
  m.Same("the pickable types", same && listed == game.PickableTypes.Count(), true);
  const TCritter* shown = p.CritterTSIndex >= 0 && p.CritterTSIndex < game.PickableTypes.Count()
                              ? game.PickableTypes.Objects(p.CritterTSIndex)
                              : nullptr;
  m.Same("the card shown", p.ShownType, shown);
  int spent = 0;
  for (const auto& e : p.PickListB) spent += CostOf(*e.Object->Critter);
  // PointsLeft is tied to the list here, which is why the rule for Add can then use it as it
  // stands.
  if (game.PointsLeft != kPartyBudget - spent)
    m.Note(std::to_string(game.PointsLeft) + " points left after spending " +
           std::to_string(spent));
  // Spending the last point is allowed: with 5 points left a type costing 5 can be added, one
  // costing 6 cannot. No card shown means Add is off.
  m.Expect("Add", p.TakeSBEnabled, shown && game.PointsLeft - CostOf(*shown) >= 0);
  const bool selected = p.PickListBIndex >= 0 && p.PickListBIndex < p.PickListB.Count();
  m.Expect("Rename", p.EditBtnEnabled, selected);
  m.Expect("Remove", p.DeleteBtnEnabled, selected);
  m.Expect("Play", p.DoneBtnEnabled, selected);
  return m.Result("picker");
}

std::vector<SavedMember> MembersAsRestored(const Game& game) {
  std::vector<SavedMember> members = MembersOf(game);
  for (SavedMember& m : members) {
    // Built the way a restore hands things over. If a member carries A, then bulky B, then C, the
    // list grows from A to A B to C A B: bulky things go to the end, all others to the front.
    std::vector<std::uint8_t> handed;
    for (std::uint8_t k : m.Carried) {
      if (CatalogueAt(game, k)->Category == category::BulkyBelongings)
        handed.push_back(k);
      else
        handed.insert(handed.begin(), k);
    }
    m.Carried = handed;
  }
  return members;
}

Finding RestoredDifference(const Game& g, std::span<const std::uint8_t> saved,
                           const std::vector<SavedMember>& members, bool deserted) {
  const std::vector<std::uint8_t> again = EncodeSavedGame(g);
  const std::vector<SavedMember> back = MembersOf(g);
  // The two sizes are worked out separately, as a member who deserted leaves fewer bytes the
  // second time. Both are checked against their buffer first, or the end of a head would lie
  // before its beginning.
  const std::size_t savedMembers = MemberBytes(members), membersAgain = MemberBytes(back);
  // The two heads, compared as ranges: one longer than the other differs.
  const bool sameHead =
      savedMembers <= saved.size() && membersAgain <= again.size() &&
      std::equal(again.begin(), again.end() - static_cast<std::ptrdiff_t>(membersAgain),
                 saved.begin(), saved.end() - static_cast<std::ptrdiff_t>(savedMembers));
  // After a desertion the members cannot be expected to match, so equal heads are enough.
  if (sameHead && (deserted || back == members)) return std::nullopt;
  // Something differs: the saved game and the restored one, in full, to say what.
  SavedGame before = DecodeSavedGame(saved, g.Catalogue).Saved;
  // The saved bytes hold each member's things in their order before the restore, so the expected
  // members take their place. Otherwise a mere change of order would be reported as a difference.
  before.Members = members;
  SavedGame after = CaptureSavedGame(g);
  // Both sides now have the same members, which keeps the party out of the message after a
  // desertion.
  if (deserted) after.Members = members;
  std::string what;
  if (after.Flags != before.Flags || after.Detail != before.Detail) what += " the map;";
  if (after.Piles != before.Piles) what += " the piles;";
  if (after.Members != before.Members) {
    what += " the party";
    // Only the first member that differs is described. The shorter size bounds the loop, and a
    // difference in number is told separately below.
    for (std::size_t i = 0; i < std::min(after.Members.size(), before.Members.size()); ++i) {
      const SavedMember& a = after.Members[i];
      const SavedMember& b = before.Members[i];
      if (a == b) continue;
      what += " (member " + std::to_string(i) + " \"" + b.Name + "\" saved as kind " +
              std::to_string(b.Kind) + ", loyalty " + std::to_string(b.Loyalty) + ", " +
              std::to_string(b.Carried.size()) + " things; back as \"" + a.Name + "\", kind " +
              std::to_string(a.Kind) + ", loyalty " + std::to_string(a.Loyalty) + ", " +
              std::to_string(a.Carried.size()) + " things)";
      break;
    }
    if (after.Members.size() != before.Members.size())
      what += " (" + std::to_string(before.Members.size()) + " members saved, " +
              std::to_string(after.Members.size()) + " back)";
    what += ";";
  }
  if (after.Morale != before.Morale) what += " morale;";
  if (after.PartyPosition != before.PartyPosition || after.ArrivalSide != before.ArrivalSide)
    what += " the party's square;";
  // The bytes can differ while none of the parts compared above does, and then the message falls
  // back on its general wording.
  return "the restored game differs from the one saved:" +
         (what.empty() ? std::string(" its values") : what);
}

const std::vector<Check>& MapChecks() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<Check> checks{
      {"Openings", CheckOpenings}, {"Stairs", CheckStairs}, {"OutsideMap", CheckOutsideMap}};
  return checks;
}

const std::vector<Check>& ChecksFor(Where where) {
  // Everywhere: the types, morale and the Deck. While a game is played (not while its
  // party is being picked) the party stands somewhere, and the window shown follows the
  // rules.
  static const std::vector<Check> common{
      {"CatalogueTypes", CheckCatalogueTypes}, {"Morale", CheckMorale}, {"Deck", CheckDeck}};
  static const std::vector<Check> play{{"PartyPosition", CheckPartyPosition},
                                       {"PartyPresent", CheckPartyPresent}};
  // Joins the lists in the order given, so the common checks come ahead of those of the window.
  // The lists are copied, and common and play must be set up before the lists made from them.
  auto join = [](std::initializer_list<std::vector<Check>> parts) {
    std::vector<Check> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  static const std::vector<Check> main = join({common, play, {{"WayOn", CheckWayOn}}});
  static const std::vector<Check> picker = join({common, {{"Picker", CheckPicker}}});
  static const std::vector<Check> exchange =
      join({common,
            play,
            {{"ExchangeButtons", CheckExchangeButtons}, {"ExchangeView", CheckExchangeView}}});
  static const std::vector<Check> fight = join({common,
                                                play,
                                                {{"FightButtons", CheckFightButtons},
                                                 {"FightTotals", CheckFightTotals},
                                                 {"Formation", CheckFormation}}});
  switch (where) {
    case Where::Main:
      return main;
    case Where::Picker:
      return picker;
    case Where::Exchange:
      return exchange;
    case Where::Fight:
      return fight;
  }
  // Reached only by a value that is none of the four windows, which then gets the main window's
  // checks.
  return main;
}

}  // namespace ombrevald::sim
