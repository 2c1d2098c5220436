#pragma once

#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in a grid of equal cells, filled from StartCorner() along StartAxis(). The number
// of columns (or rows) follows the group's size (Flexible) or a fixed count; the grid block is
// aligned inside the group by ChildAlignment(). Every child is sized to the cell.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;

    // Canvas units; default 100 × 100.
    glm::vec2 CellSize() const { return cellSize_; }
    void CellSize(glm::vec2 value);
    // Default (0, 0).
    glm::vec2 Spacing() const { return spacing_; }
    void Spacing(glm::vec2 value);
    // Default UpperLeft.
    Corner StartCorner() const { return corner_; }
    void StartCorner(Corner value);
    // Default Horizontal (fill rows first).
    Axis StartAxis() const { return axis_; }
    void StartAxis(Axis value);
    // Default Flexible.
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint value);
    // Columns or rows for the fixed constraints; at least 1. Default 2.
    int ConstraintCount() const { return constraintCount_; }
    void ConstraintCount(int value);

    bool DependsOnChildLayoutInput() const override { return false; }

protected:
    void CalculateLayoutInput(int axis, float& min, float& preferred,
                              float& flexible) const override;
    void SetLayout() override;

private:
    int FlexibleCount(int axis) const;

    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f, 0.0f};
    Corner corner_ = Corner::UpperLeft;
    Axis axis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Engine
