#pragma once

namespace ZandorTools::ItemMaster {

// How an item is paid for. For `Currency` items the shop charges a price of its own and sets the
// remaining cost to 0 in one step; for `RV` items the cost is a number of rewarded videos, each
// completed video taking one off. There is no member 0.
enum class PurchaseMode { Currency = 1, RV = 2 };

}  // namespace ZandorTools::ItemMaster
