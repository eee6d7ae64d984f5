// The state of the exchange dialog that rules read and write.
#pragma once

#include <string>
#include <vector>

namespace ombrevald {

struct ExchangeModel {
  // The denizen side's tabs: one per thing on the square, in pile order.
  std::vector<std::string> dnTabs;
  int dnTabIndex = -1;  // -1: no tab selected
  int pmTabIndex = 0;   // the party side's card stack
};

}  // namespace ombrevald
