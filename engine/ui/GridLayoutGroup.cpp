/*
 * Arranges children in equal cells. CalculateLayoutInput reports the size the grid wants on one
 * axis, and SetLayout works out the column and row counts and places each child; setters call
 * Changed() when they store a value. Under the Flexible constraint the wanted height depends on
 * the group's current width, so the width has to be settled before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Rounds up, so 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

}  // namespace

void GridLayoutGroup::CellSize(glm::vec2 value) {
    // NaN and infinity are dropped here so that they cannot spread into the children's positions.
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || value == cellSize_) {
        return;
    }
    cellSize_ = value;
    Changed();
}

void GridLayoutGroup::Spacing(glm::vec2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || value == spacing_) {
        return;
    }
    spacing_ = value;
    Changed();
}

void GridLayoutGroup::StartCorner(Corner value) {
    corner_ = value;
    Changed();
}

void GridLayoutGroup::StartAxis(Axis value) {
    axis_ = value;
    Changed();
}

void GridLayoutGroup::SetConstraint(Constraint value) {
    constraint_ = value;
    Changed();
}

void GridLayoutGroup::ConstraintCount(int value) {
    // The count is used as a divisor, so it never falls below 1.
    constraintCount_ = std::max(1, value);
    Changed();
}

int GridLayoutGroup::FlexibleCount(int axis) const {
    const float step = cellSize_[axis] + spacing_[axis];
    // Cells that take up no room put no limit on the count, which INT_MAX stands for. The negated
    // test also catches NaN.
    if (!(step > 0.0f)) {
        return INT_MAX;
    }
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const float room = GroupSize(axis) - padding + spacing_[axis] + 0.001f;
    return std::max(1, static_cast<int>(std::floor(room / step)));
}

void GridLayoutGroup::CalculateLayoutInput(int axis, float& min, float& preferred,
                                           float& flexible) const {
    const int n = static_cast<int>(Children().size());
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const auto extent = [&](int cells) {
        return padding + cellSize_[axis] * static_cast<float>(cells) +
               spacing_[axis] * static_cast<float>(std::max(0, cells - 1));
    };
    flexible = -1.0f;
    if (axis == 0) {
        if (constraint_ == Constraint::FixedColumnCount) {
            min = preferred = extent(constraintCount_);
        } else if (constraint_ == Constraint::FixedRowCount) {
            min = preferred = extent(CeilDiv(n, constraintCount_));
        } else {
            // A flexible grid can shrink to one column but prefers a roughly square shape: 10
            // children ask for ceil(3.16) = 4 columns.
            min = extent(1);
            preferred = extent(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        return;
    }
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        const int columns = FlexibleCount(0);
        // INT_MAX is swapped for the child count because CeilDiv adds its arguments and would
        // overflow.
        rows = std::max(1, CeilDiv(n, columns == INT_MAX ? std::max(n, 1) : columns));
    }
    min = preferred = extent(rows);
}

void GridLayoutGroup::SetLayout() {
    const std::vector<RectTransform*>& children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    int countX = 1;
    int countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        countY = CeilDiv(n, countX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        countX = CeilDiv(n, countY);
    } else {
        countX = FlexibleCount(0);
        countY = FlexibleCount(1);
    }
    const bool rowsFirst = axis_ == Axis::Horizontal;
    // Number of cells filled along the start axis before the next row or column begins.
    const int perMain = std::max(1, rowsFirst ? countX : countY);
    int actualX = 0;
    int actualY = 0;
    if (rowsFirst) {
        // Cut down to the cells in use, so that alignment works on the visible block and not on
        // the capacity. With 5 children and room for 3 by 4, filling rows first, the block is 3 by
        // 2.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMain));
    } else {
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMain));
    }
    const glm::vec2 required{
        cellSize_.x * static_cast<float>(actualX) + spacing_.x * static_cast<float>(actualX - 1),
        cellSize_.y * static_cast<float>(actualY) + spacing_.y * static_cast<float>(actualY - 1)};
    const glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // Relies on the Corner values: odd ones are on the right, and 2 and above are at the bottom.
    // Renumbering the enum would break this.
    const int cornerX = static_cast<int>(corner_) % 2;
    const int cornerY = static_cast<int>(corner_) / 2;
    for (int i = 0; i < n; ++i) {
        // With 3 cells per row, child 4 lands in column 1 of row 1.
        int x = rowsFirst ? i % perMain : i / perMain;
        int y = rowsFirst ? i / perMain : i % perMain;
        if (cornerX == 1) {
            // Mirrors the column for a right-hand start: in a block of 3, column 0 becomes 2.
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

}  // namespace Engine
