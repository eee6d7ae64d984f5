// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/policy.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/base/random.h"
#include "game/cave/map_view.h"
#include "game/combat/fight.h"
#include "game/data/kinds.h"
#include "game/game.h"

namespace ombrevald::sim {

namespace {

// The words std::seed_seq{seed, 0x5eed} gives, word for word, in loops whose squares are
// counted on instead of worked out with a division each: every game seeds the policy's
// own chance afresh.
class PolicySeeds {
 public:
  using result_type = std::uint32_t;
  explicit PolicySeeds(std::uint32_t seed) : v_{seed, 0x5eedu} {}
  template <typename It>
  void generate(It begin, It end) const {
    const std::size_t n = static_cast<std::size_t>(end - begin);
    if (n == 0) return;
    std::fill(begin, end, 0x8b8b8b8bu);
    const std::size_t s = v_.size();
    const std::size_t t = n >= 623 ? 11 : n >= 68 ? 7 : n >= 39 ? 5 : n >= 7 ? 3 : (n - 1) / 2;
    const std::size_t p = (n - t) / 2, q = p + t, m = std::max(s + 1, n);
    // Each round reads the word k, the one p on and the one before, and writes the ones p
    // and q on: all four move on by one a round, round the words.
    std::size_t kn = 0, kpn = p % n, kqn = q % n, before = n - 1;
    auto next = [n](std::size_t& i) { i = i + 1 == n ? 0 : i + 1; };
    auto mix = [](std::uint32_t x) { return x ^ (x >> 27); };
    for (std::size_t k = 0; k < m; ++k) {
      const std::uint32_t r1 =
          1664525u * mix(static_cast<std::uint32_t>(begin[kn] ^ begin[kpn] ^ begin[before]));
      const std::uint32_t r2 = r1 + (k == 0   ? std::uint32_t(s)
                                     : k <= s ? static_cast<std::uint32_t>(kn) + v_[k - 1]
                                              : static_cast<std::uint32_t>(kn));
      begin[kpn] = static_cast<std::uint32_t>(begin[kpn] + r1);
      begin[kqn] = static_cast<std::uint32_t>(begin[kqn] + r2);
      begin[kn] = r2;
      before = kn;
      next(kn);
      next(kpn);
      next(kqn);
    }
    for (std::size_t k = m; k < m + n; ++k) {
      const std::uint32_t r3 =
          1566083941u * mix(static_cast<std::uint32_t>(begin[kn] + begin[kpn] + begin[before]));
      const std::uint32_t r4 = r3 - static_cast<std::uint32_t>(kn);
      begin[kpn] = static_cast<std::uint32_t>(begin[kpn] ^ r3);
      begin[kqn] = static_cast<std::uint32_t>(begin[kqn] ^ r4);
      begin[kn] = r4;
      before = kn;
      next(kn);
      next(kpn);
      next(kqn);
    }
  }

 private:
  std::array<std::uint32_t, 2> v_;
};

}  // namespace

Rng::Rng(std::uint32_t seed) {
  PolicySeeds seeds(seed);
  engine_.seed(seeds);
}

int Rng::Below(int n) {
  if (n <= 1) return 0;
  return DrawBelow(engine_, n);
}

Question QuestionOf(const std::string& text) {
  if (text == "Sure you want to leave the Cave?") return Question::LeaveCave;
  if (text.rfind("You have defeated the Sorcerer!", 0) == 0) return Question::SpareSorcerer;
  if (text == "You still have points remaining. Go anyway?") return Question::GoAnyway;
  if (text == "Play again?") return Question::PlayAgain;
  return Question::Other;
}

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::size_t Find(const std::vector<Action>& offered, Act act,
                 const std::function<bool(const Action&)>& also = nullptr) {
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (offered[i].act == act && (!also || also(offered[i]))) return i;
  return kNone;
}

std::size_t FindA(const std::vector<Action>& offered, Act act, int a) {
  return Find(offered, act, [a](const Action& x) { return x.a == a; });
}

// ---------------------------------------------------------------------------------------
// Uniform random among the controls that are enabled. A control offering many targets
// (every explored square to look at, every tab, every drag) counts once, so that the
// party still moves: otherwise clicks on the map would crowd out the steps.

constexpr int kGroups = 102;  // GroupOf gives 0..101

int GroupOf(Act act) {
  switch (act) {
    case Act::Bump:
    case Act::Look:
    case Act::ShowLevel:
    case Act::FindParty:
      return 100;  // looking about the main window
    case Act::SelectMember:
    case Act::PartyTab:
    case Act::SquareTab:
    case Act::Reorder:
    case Act::Rename:
      return 101;  // arranging the exchange dialog
    default:
      static_assert(static_cast<int>(Act::Swap) < 100);
      return static_cast<int>(act);
  }
}

class RandomPolicy : public Policy {
 public:
  const char* Name() const override { return "random"; }
  std::size_t Choose(const Game&, Where, const std::vector<Action>& offered, Rng& rng) override {
    // The groups in the order they are first offered, and how many actions each offers.
    std::array<int, kGroups> in{};
    std::array<int, kGroups> groups{};
    int count = 0;
    for (const Action& a : offered) {
      const int g = GroupOf(a.act);
      if (in[static_cast<std::size_t>(g)]++ == 0) groups[static_cast<std::size_t>(count++)] = g;
    }
    const int group = groups[static_cast<std::size_t>(rng.Below(count))];
    // Any action of the group, each as likely.
    int pick = rng.Below(in[static_cast<std::size_t>(group)]);
    for (std::size_t i = 0; i < offered.size(); ++i)
      if (GroupOf(offered[i].act) == group && pick-- == 0) return i;
    return 0;
  }
  // Every question is answered either way, with even odds, except that it agrees to leave
  // the cave one time in ten: otherwise most of its games would end a few steps from the
  // entrance, and the checks would see little of the cave.
  bool Answer(const Game&, Question q, Rng& rng) override {
    return q == Question::LeaveCave ? rng.OneIn(10) : rng.OneIn(2);
  }
  std::optional<std::string> NameToType(const Game&, Rng& rng) override {
    // Nothing, an empty name, a short one, and one longer than a name may be, with
    // characters of more than one byte where the cut falls.
    switch (rng.Below(4)) {
      case 0:
        return std::nullopt;
      case 1:
        return std::string();
      case 2:
        return std::string("Gimli");
      default:
        return std::string(
            "\xC3\x86r\xC3\xB8sk\xC3\xB8"
            "bing \xC3\x85lborg \xC3\x98lstykke");
    }
  }
  bool StartsFromRememberedParty() const override { return true; }
};

// ---------------------------------------------------------------------------------------
// A plain sensible player: buys a party at random within the points, explores the nearest
// unseen square, greets those who are likely to be charmed, fights those it outmatches,
// backs away from the rest, takes what is worth carrying, and heads home once the morale
// left would barely see it out.

// The cheapest ways from the party's square over what the party has seen.
// A planner's working space, kept from one search to the next so that a search need not
// clear the whole map first: a square's distance and way in count only once the search
// under way has reached it.
class PlanSpace {
 public:
  // Forgets the squares a search left waiting, one given up half way included.
  void NewSearch() {
    for (std::vector<int>& list : open_) list.clear();
    waiting_ = 0;
    cost_ = 0;
    draining_ = false;
    if (++search_ == 0) {
      for (Node& n : nodes_) n.Reached = 0;
      search_ = 1;
    }
  }
  int Dist(int v) const { return nodes_[v].Reached == search_ ? nodes_[v].Dist : INT_MAX; }
  void Reach(int v, int d, int from) { nodes_[v] = Node{search_, d, from}; }
  int Prev(int v) const { return nodes_[v].Reached == search_ ? nodes_[v].Prev : -1; }
  // The squares still to look at, cheapest first and, of one cost, lowest square first, as
  // a priority queue of (cost, square) gives them. A step costs 1 or 3, so every square
  // waiting costs at most 3 more than the cost being looked at: four lists in turn, one a
  // cost, hold them all. Their room is kept from one search to the next.
  using Item = std::pair<int, int>;  // cost, square
  void Push(Item item) {
    const int ahead = item.first - cost_;
    if (ahead < (draining_ ? 1 : 0) || ahead >= kCosts)
      throw std::logic_error("a planned step costs other than 1 to 3");
    open_[static_cast<std::size_t>(item.first % kCosts)].push_back(item.second);
    ++waiting_;
  }
  // Calls visit(cost, square) for every square pushed, in order, those pushed by visit too,
  // until enough(cost) says that nothing of the cost about to be looked at, or more, can
  // matter; the squares still waiting then are forgotten.
  template <typename Visit, typename Enough>
  void Drain(Visit visit, Enough enough) {
    draining_ = true;
    for (; waiting_ > 0; ++cost_) {
      std::vector<int>& list = open_[static_cast<std::size_t>(cost_ % kCosts)];
      if (list.empty()) continue;
      if (enough(cost_)) {
        for (std::vector<int>& l : open_) l.clear();
        waiting_ = 0;
        break;
      }
      std::sort(list.begin(), list.end());
      waiting_ -= list.size();
      // What visit pushes costs more, and goes to the other lists.
      for (const int square : list) visit(cost_, square);
      list.clear();
    }
    cost_ = 0;
    draining_ = false;
  }

 private:
  static constexpr int kCosts = 4;
  // A square's distance and way in count only once the search under way has reached it.
  struct Node {
    std::uint32_t Reached = 0;
    int Dist = 0;
    int Prev = 0;
  };
  std::array<std::vector<int>, kCosts> open_;
  std::size_t waiting_ = 0;
  int cost_ = 0;  // the cost being looked at
  bool draining_ = false;
  std::array<Node, kMapCells> nodes_{};
  std::uint32_t search_ = 0;
};

class Planner {
 public:
  // careful: keeps off the squares whose dangers the map shows, and off those in `shunned`.
  // One planner at a time works in a space.
  Planner(const Game& game, PlanSpace& space, bool careful, const std::vector<int>& shunned = {})
      : game_(game), space_(space), careful_(careful), shunned_(shunned) {
    Run();
  }
  static int Index(int l, int r, int c) { return l * kLevelCells + r * kMapSide + c; }
  static int Index(const Square& s) { return Index(s.Level, s.Row, s.Col); }

  struct Route {
    int cost = INT_MAX;
    int target = -1;  // the square, or -1
  };
  // To the nearest square not yet explored, and to the nearest one no deeper than the party.
  Route ToUnexplored() const { return best_unexplored_; }
  // To a way out of the top level, the climb out included.
  Route Home() const { return best_home_; }
  // Asked for only when no way home is known (the search stops short of them otherwise):
  // to the nearest square not yet explored no deeper than the party, and to the nearest
  // way up from the party's level or above, the climb included.
  Route ToUnexploredAbove() const { return best_unexplored_above_; }
  Route Climb() const { return best_climb_; }
  // The first move of a route as an action.
  Action FirstMove(int target) const {
    const int from = Index(game_.PartyPosition);
    if (target == from) return {.act = Act::Up, .key = true};  // out of the cave
    int step = target;
    while (space_.Prev(step) != from) step = space_.Prev(step);
    const int l = step / kLevelCells, r = (step % kLevelCells) / kMapSide, c = step % kMapSide;
    const Square& p = game_.PartyPosition;
    if (l < p.Level) return {.act = Act::Up, .key = true};
    if (l > p.Level) return {.act = Act::Down, .key = true};
    const int dir = c < p.Col ? 0 : r < p.Row ? 1 : c > p.Col ? 2 : 3;
    return {.act = Act::Step, .a = dir, .key = true};
  }

 private:
  // The map's bytes, read by square index: every index below comes from the map's own
  // Index, which refuses one outside the map.
  bool Explored(int v) const { return flags_[v] & sfExplored; }
  // Squares whose dangers the map shows: a sprung trapdoor, Medusa's lair, a viper pit
  // that bites on the way out.
  bool Avoided(int v) const {
    const std::uint8_t d = detail_[v];
    // A sprung trapdoor never becomes explored: it would always look like somewhere new.
    if (d == sdSprungTrap && !disarms_) return true;
    if (!careful_) return false;
    if (!shunned_.empty() && std::find(shunned_.begin(), shunned_.end(), v) != shunned_.end())
      return true;
    return Explored(v) && (d == sdMedusa || d == sdViperPit);
  }

  void Run() {
    const Square& p = game_.PartyPosition;
    if (p.Level < 0) return;
    disarms_ = CountInParty(game_, {kind::Dwarf}) > 0;
    space_.NewSearch();
    const int start = CaveMap::Index(p);
    space_.Reach(start, 0, -1);
    space_.Push({0, start});
    space_.Drain(
        [&](const int d, const int u) {
          if (d != space_.Dist(u)) return;
          const int l = u / kLevelCells, rc = u - l * kLevelCells;
          const int r = rc / kMapSide, c = rc - r * kMapSide;
          const std::uint8_t f = flags_[u];
          if (u != start && !(f & sfExplored)) {
            if (d < best_unexplored_.cost) best_unexplored_ = {d, u};
            if (l <= p.Level && d < best_unexplored_above_.cost) best_unexplored_above_ = {d, u};
            return;  // what lies beyond is not known yet
          }
          if (l == 0 && (f & sfUp) && d + 1 < best_home_.cost) best_home_ = {d + 1, u};
          if (l > 0 && l <= p.Level && (f & sfUp) && !Avoided(u - kLevelCells) &&
              d + 1 < best_climb_.cost)
            best_climb_ = {d + 1, u};
          // A viper pit lets the party out unharmed only the way it came in.
          const bool pit = u == start && detail_[u] == sdViperPit;
          const std::uint8_t safe = pit && careful_ ? game_.ArrivalSide : 0xFF;
          // The squares to go on to, in the order they are tried.
          std::array<int, 6> next;
          std::size_t n = 0;
          // A neighbour inside the level is a step along the index; one beyond its edge is
          // left to the map's own index, which refuses it.
          if (f & safe & sfWest) next[n++] = c > 0 ? u - 1 : CaveMap::Index(l, r, c - 1);
          if (f & safe & sfNorth) next[n++] = r > 0 ? u - kMapSide : CaveMap::Index(l, r - 1, c);
          if (f & safe & sfEast) next[n++] = c < kMapSide - 1 ? u + 1 : CaveMap::Index(l, r, c + 1);
          if (f & safe & sfSouth)
            next[n++] = r < kMapSide - 1 ? u + kMapSide : CaveMap::Index(l, r + 1, c);
          if (safe == 0xFF) {
            if ((f & sfUp) && l > 0) next[n++] = u - kLevelCells;
            if ((f & sfDown) && l < kLevels - 1) next[n++] = u + kLevelCells;
          }
          for (std::size_t i = 0; i < n; ++i) {
            const int v = next[i];
            if (Avoided(v)) continue;
            const int nd = d + (Explored(v) ? 1 : 3);
            if (nd < space_.Dist(v)) {
              space_.Reach(v, nd, u);
              space_.Push({nd, v});
            }
          }
        },
        [&](const int d) {
          // The routes found are the cheapest once no square of this cost can better one: a
          // square not yet explored costs d at least, a way up d + 1. Once a way home is known,
          // the climbs and the squares above are no longer asked for.
          const bool near = d >= best_unexplored_.cost && d >= best_home_.cost - 1;
          return near && ((best_home_.target >= 0) ||
                          (d >= best_unexplored_above_.cost && d >= best_climb_.cost - 1));
        });
  }

  const Game& game_;
  const std::uint8_t* flags_ = game_.Map.FlagBytes().data();
  const std::uint8_t* detail_ = game_.Map.DetailBytes().data();
  PlanSpace& space_;
  bool careful_ = true;
  const std::vector<int>& shunned_;
  bool disarms_ = false;
  Route best_unexplored_, best_unexplored_above_, best_home_, best_climb_;
};

int PartyPower(const Game& game) {
  int p = 0;
  for (const auto& e : game.Party) p += FightingPower(*e.Object);
  return p;
}

// The chances, out of 12, that a greeting by the Leader makes the head attack or join.
struct GreetingOdds {
  int hostile = 0, join = 0;
};
GreetingOdds OddsOf(const Game& game, const TCritter& head) {
  GreetingOdds o;
  const int charisma = game.Leader()->Critter->Charisma;
  for (int drawn = 1; drawn <= 12; ++drawn) {
    const int roll = drawn == 1 || drawn == 12 ? drawn : drawn + charisma - 2;
    if (head.HostileLimit >= roll)
      ++o.hostile;
    else if (head.JoinLimit < roll)
      ++o.join;
  }
  return o;
}

class SensiblePolicy : public Policy {
 public:
  const char* Name() const override { return "sensible"; }
  void NewParty() override {
    buying_ = false;
    chosenTab_ = -1;
    withdrawnFrom_.clear();
  }

  std::size_t Choose(const Game& game, Where where, const std::vector<Action>& offered,
                     Rng& rng) override {
    std::size_t i = kNone;
    switch (where) {
      case Where::Main:
        exchangeActions_ = 0;
        i = OnMap(game, offered);
        break;
      case Where::Picker:
        i = Picking(game, offered, rng);
        break;
      case Where::Exchange:
        i = ++exchangeActions_ > kPatience ? kNone : Meeting(game, offered);
        break;
      case Where::Fight:
        i = Fighting(game, offered);
        break;
    }
    if (i == kNone) i = AnyWayOut(offered);
    return i == kNone ? 0 : i;
  }

  bool Answer(const Game& game, Question q, Rng&) override {
    if (q != Question::SpareSorcerer) return true;
    // Sparing him sends the party home at once; slaying him is worth 50 more points to a
    // party with the morale to walk home.
    const Planner plan(game, space_, false);
    const int home = plan.Home().cost;
    return home == INT_MAX || game.Morale <= 2 * home + 60;
  }

  std::optional<std::string> NameToType(const Game&, Rng&) override { return std::nullopt; }

 private:
  static constexpr int kPatience = 80;  // actions in one exchange before it simply leaves

  static std::size_t AnyWayOut(const std::vector<Action>& offered) {
    for (Act act : {Act::Done, Act::Withdraw, Act::Exit, Act::Go, Act::Attack, Act::Greet,
                    Act::PickPlay, Act::Step})
      if (std::size_t i = Find(offered, act); i != kNone) return i;
    return kNone;
  }

  std::size_t OnMap(const Game& game, const std::vector<Action>& offered) {
    if (game.Main.TabIndex != game.PartyPosition.Level) return Find(offered, Act::FindParty);
    // Round the dangers the map shows if it can, through them if it must.
    for (bool careful : {true, false}) {
      const Planner plan(game, space_, careful, withdrawnFrom_);
      const auto home = plan.Home();
      const auto unseen = plan.ToUnexplored();
      const int level = game.PartyPosition.Level;
      // What the way home may cost beyond its steps: greetings, fights, a detour.
      const int reserve = 20 + 10 * level + game.StartMorale / 3;
      // With no known way home, a guess: some twenty moves a level.
      const int homeCost = home.target >= 0 ? home.cost : 20 * (level + 1);
      int target = unseen.target;
      if (unseen.target < 0 || game.Morale <= homeCost + reserve) {
        // Home by the known way, else up any known way up, else on to find one without
        // going deeper.
        if (home.target >= 0)
          target = home.target;
        else if (plan.Climb().target >= 0)
          target = plan.Climb().target;
        else if (plan.ToUnexploredAbove().target >= 0)
          target = plan.ToUnexploredAbove().target;
      }
      if (target < 0) continue;
      const Action move = plan.FirstMove(target);
      return Find(offered, move.act, [&](const Action& a) {
        return a.key == move.key && (move.act != Act::Step || a.a == move.a);
      });
    }
    // Nothing left to see and no way home: wander until the end.
    for (Act act : {Act::Step, Act::Down, Act::Up})
      if (std::size_t i = Find(offered, act); i != kNone) return i;
    return kNone;
  }

  std::size_t Picking(const Game& game, const std::vector<Action>& offered, Rng& rng) {
    const PickPartyModel& p = game.Picker;
    // A party remembered from the last game goes again.
    if (!buying_ && !p.PickListB.Empty()) {
      if (std::size_t i = Find(offered, Act::PickPlay); i != kNone) return i;
      return FindA(offered, Act::PickSelect, 0);
    }
    buying_ = true;
    std::vector<int> affordable;
    for (int t = 0; t < game.PickableTypes.Count(); ++t)
      if (TypeCost(*game.PickableTypes.Objects(t)) <= game.PointsLeft) affordable.push_back(t);
    if (affordable.empty()) return Find(offered, Act::PickPlay);
    if (std::find(affordable.begin(), affordable.end(), chosenTab_) == affordable.end())
      chosenTab_ =
          affordable[static_cast<std::size_t>(rng.Below(static_cast<int>(affordable.size())))];
    if (p.CritterTSIndex != chosenTab_) return FindA(offered, Act::PickTab, chosenTab_);
    chosenTab_ = -1;  // the next member is chosen afresh
    return Find(offered, Act::PickAdd);
  }

  // Selects the member, its object's tab and the target's tab one click at a time, then
  // uses the object. kNone when no member holds such an object.
  static std::size_t UseOn(const Game& game, const std::vector<Action>& offered, int kind,
                           int targetTab, const std::function<bool(const TCritter&)>& who) {
    for (int m = 0; m < game.Party.Count(); ++m) {
      const TPartyMember& member = *game.Party.Objects(m);
      if (who && !who(*member.Critter)) continue;
      for (int j = 0; j < member.Items.Count(); ++j) {
        if (member.Items.Objects(j)->Kind != kind) continue;
        if (game.PartySelected != m) return FindA(offered, Act::SelectMember, m);
        if (game.Exchange.pmTabIndex != j + 1) return FindA(offered, Act::PartyTab, j + 1);
        if (targetTab >= 0 && game.Exchange.dnTabIndex != targetTab)
          return FindA(offered, Act::SquareTab, targetTab);
        return Find(offered, Act::Use);
      }
    }
    return kNone;
  }

  static int TabOfKind(const Pile& pile, int kind) {
    for (int t = 0; t < pile.Count(); ++t)
      if (pile.Objects(t)->Kind == kind) return t;
    return -1;
  }

  // Takes the first thing on the square worth carrying that someone can carry.
  static std::size_t TakeSomething(const Game& game, const std::vector<Action>& offered,
                                   const Pile& pile, bool creatures, bool stone) {
    const int power = PartyPower(game);
    for (int t = 0; t < pile.Count(); ++t) {
      const TCritter& thing = *pile.Objects(t);
      const bool belonging = thing.Category == category::BulkyBelongings ||
                             thing.Category == category::SmallBelongings;
      // Chests are worth the risk; a statue only to a party that can face its guardian;
      // a lamp's creature is nobody's treasure.
      const bool worth =
          belonging || thing.Kind == kind::Chest || (thing.Kind == kind::Statue && power >= 8);
      if (!worth || (creatures && !(stone && belonging))) continue;
      int best = -1, bestScore = INT_MIN;
      for (int m = 0; m < game.Party.Count(); ++m) {
        const TPartyMember& member = *game.Party.Objects(m);
        const int room = member.Critter->Capacity - Load(member);
        if (room < thing.Capacity) continue;
        const int k = member.Critter->Kind;
        int score = room + (member.Loyalty == kLoyal ? 100 : 0);
        if (thing.Kind == kind::ChangePotion &&
            (k == kind::Frog || k == kind::BlackCat || k == kind::Newt))
          score += 1000;  // drinks it
        if (score > bestScore) {
          bestScore = score;
          best = m;
        }
      }
      if (best < 0) continue;
      if (game.PartySelected != best) return FindA(offered, Act::SelectMember, best);
      if (game.Exchange.dnTabIndex != t) return FindA(offered, Act::SquareTab, t);
      return Find(offered, Act::Take);
    }
    return kNone;
  }

  std::size_t Meeting(const Game& game, const std::vector<Action>& offered) {
    const ExchangeModel& x = game.Exchange;
    const Square& p = game.PartyPosition;
    const bool here = x.SquareMet() == p;
    const Pile* pile = game.Map.SquarePile(x.SquareMet());
    if (!here || !pile || pile->Empty() || game.Party.Empty()) return Find(offered, Act::Done);
    const std::uint8_t attitude = game.Map.SquareDetail(x.SquareMet());
    const bool stone = attitude == sdStoneMedusa || attitude == sdMedusa;
    const TCritter& head = *pile->Objects(0);
    const bool creatures = IsCreature(head);

    // A Potion of Change is drunk as soon as a Newt, Frog or Cat holds one.
    if (std::size_t i = UseOn(game, offered, kind::ChangePotion, -1,
                              [](const TCritter& t) {
                                return t.Kind == kind::Frog || t.Kind == kind::BlackCat ||
                                       t.Kind == kind::Newt;
                              });
        i != kNone)
      return i;

    if (creatures && !stone) {
      // The artifacts made for the foe in front.
      if (int t = TabOfKind(*pile, kind::Dragon); t >= 0)
        if (std::size_t i = UseOn(game, offered, kind::DragonLance, t,
                                  [](const TCritter& c) {
                                    return c.Category == category::FightingFolk ||
                                           c.Category == category::MagicFolk;
                                  });
            i != kNone)
          return i;
      if (int t = TabOfKind(*pile, kind::Specter); t >= 0)
        if (std::size_t i = UseOn(game, offered, kind::Talisman, t, nullptr); i != kNone) return i;

      int enemy = 0;
      for (const auto& e : *pile)
        if (IsCreature(*e.Object)) enemy += e.Object->Strength + e.Object->Magic;
      const int power = PartyPower(game);
      const GreetingOdds odds = OddsOf(game, head);
      const std::size_t greet = Find(offered, Act::Greet);
      const std::size_t attack = Find(offered, Act::Attack);
      const std::size_t withdraw = Find(offered, Act::Withdraw);
      const std::size_t done = Find(offered, Act::Done);
      if (greet != kNone && odds.hostile <= 3 && (odds.join >= 3 || 5 * power < 6 * enemy))
        return greet;
      if (attack != kNone && 10 * power >= 13 * enemy) return attack;
      // It backs away once; if the way on leads back here, it goes through.
      const int square = Planner::Index(p);
      const bool again =
          std::find(withdrawnFrom_.begin(), withdrawnFrom_.end(), square) != withdrawnFrom_.end();
      if (withdraw != kNone && !again) {
        withdrawnFrom_.push_back(square);
        return withdraw;
      }
      if (done != kNone) return done;
      if (greet != kNone && odds.hostile < 6) return greet;
      return attack != kNone ? attack : greet;
    }

    if (creatures && stone) {
      // Medusa's statues: the Elixir frees one, the Rune Book in a Hermit's hands all.
      if (std::size_t i = UseOn(game, offered, kind::ElixirOfLife, 0, nullptr); i != kNone)
        return i;
      if (std::size_t i = UseOn(game, offered, kind::RuneBook, 0,
                                [](const TCritter& t) { return t.Kind == kind::Hermit; });
          i != kNone)
        return i;
    }
    if (std::size_t i = TakeSomething(game, offered, *pile, creatures, stone); i != kNone) return i;
    return Find(offered, Act::Done);
  }

  std::size_t Fighting(const Game& game, const std::vector<Action>& offered) {
    const FightModel& f = game.Fight;
    const std::size_t go = Find(offered, Act::Go);
    const std::size_t formUp = Find(offered, Act::FormUp);
    const std::size_t exitFight = Find(offered, Act::Exit);
    const bool formedUp = lastWasFormUp_;
    lastWasFormUp_ = false;
    if (go != kNone) {
      int friends = 0, enemies = 0;
      for (int c = 0; c < f.ColumnCount; ++c) {
        friends += f.FriendTotal[c];
        enemies += f.EnemyTotal[c];
      }
      // A losing fight is broken off once the rules allow it, and so is one that could
      // cost the last member.
      const bool last = game.Party.Count() == 1;
      if (exitFight != kNone && (friends < enemies || (last && friends <= enemies + 2)))
        return exitFight;
      return go;
    }
    if (formUp != kNone && !formedUp) {
      lastWasFormUp_ = true;
      return formUp;
    }
    return exitFight;
  }

  PlanSpace space_;
  std::vector<int> withdrawnFrom_;  // squares it backed away from this game
  bool buying_ = false;
  int chosenTab_ = -1;
  int exchangeActions_ = 0;
  bool lastWasFormUp_ = false;
};

}  // namespace

std::unique_ptr<Policy> MakePolicy(const std::string& name) {
  if (name == "random") return std::make_unique<RandomPolicy>();
  if (name == "sensible") return std::make_unique<SensiblePolicy>();
  return nullptr;
}

const std::vector<std::string>& PolicyNames() {
  static const std::vector<std::string> names{"random", "sensible"};
  return names;
}

}  // namespace ombrevald::sim
