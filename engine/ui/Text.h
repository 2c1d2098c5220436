#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

class Font;

// A text label: rich text (see RichText) laid out in its rectangle with real font metrics.
//
// Sizes are em sizes in canvas units. The preferred width is the widest line without wrapping;
// the preferred height is the height of all lines when wrapped at the current width (without
// wrapping when HorizontalOverflow() is Overflow). With best fit the label uses the largest
// integer size in [BestFitMinSize, BestFitMaxSize] at which the text fits its rectangle (the
// minimum when none fits); preferred sizes stay at FontSize(). An empty text draws nothing and
// has a preferred width of 0 and the height of one line.
class Text final : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view value);
    // Default Font::Default(). Null restores it.
    const Engine::Font& Font() const { return *font_; }
    void Font(const Engine::Font* value);
    // Em size in canvas units; default 14. Values <= 0 or not finite are refused.
    float FontSize() const { return fontSize_; }
    void FontSize(float value);
    // The whole label in bold (the font's bold variant). Default false.
    bool Bold() const { return bold_; }
    void Bold(bool value);
    // Default UpperLeft.
    TextAnchor Alignment() const { return alignment_; }
    void Alignment(TextAnchor value);
    // Default Wrap.
    HorizontalWrap HorizontalOverflow() const { return horizontal_; }
    void HorizontalOverflow(HorizontalWrap value);
    // Default Truncate.
    VerticalWrap VerticalOverflow() const { return vertical_; }
    void VerticalOverflow(VerticalWrap value);
    // Multiplies the line height; default 1.
    float LineSpacing() const { return lineSpacing_; }
    void LineSpacing(float value);
    // Parse tags (default true); off shows them as typed.
    bool SupportRichText() const { return richText_; }
    void SupportRichText(bool value);
    // Default false, 10, 40.
    bool ResizeTextForBestFit() const { return bestFit_; }
    void ResizeTextForBestFit(bool value);
    int BestFitMinSize() const { return minSize_; }
    void BestFitMinSize(int value);
    int BestFitMaxSize() const { return maxSize_; }
    void BestFitMaxSize(int value);

    float PreferredWidth() const;
    float PreferredHeight() const;
    // The size actually used (differs from FontSize() with best fit).
    float FontSizeUsed() const;
    // The text without its tags, and its segments.
    const RichText::Parsed& Parsed() const;
    // The layout in the current rectangle (computed on demand).
    const TextGenerator& Layout() const;

    void PopulateDraw(UiDrawBuilder& builder) const override;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;

protected:
    void OnRectTransformDimensionsChange() override;

private:
    TextGenerator::Settings MakeSettings(const Rect& rect) const;
    void Changed();
    void EnsureLayout() const;

    std::string text_;
    const Engine::Font* font_ = nullptr;
    float fontSize_ = 14.0f;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrap horizontal_ = HorizontalWrap::Wrap;
    VerticalWrap vertical_ = VerticalWrap::Truncate;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    mutable RichText::Parsed parsed_;
    mutable bool parsedValid_ = false;
    mutable TextGenerator layout_;
    mutable bool layoutValid_ = false;
    mutable Rect layoutRect_{};
    mutable float sizeUsed_ = 14.0f;
    mutable TextGenerator measure_;
    mutable float preferredWidth_ = -1.0f;
    mutable float preferredHeight_ = -1.0f;
    mutable float preferredHeightWidth_ = -1.0f;
};

}  // namespace Engine
