/*
 * A label that works out parsing, measuring and placement only when asked. Setters compare, store
 * and drop just the caches their value affects; the next getter or draw call fills them again,
 * which is why the caches are mutable and the getters const. Data runs from the text to parsed
 * segments, then through one TextGenerator to placed glyphs, and PopulateDraw hands these to the
 * builder with colours read at that moment. A second generator does the measuring, because a
 * measurement overwrites the items and lines of the generator it runs on.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

Text::Text() : font_(&Font::Default()) {}

// For changes that can alter the preferred sizes: drops the layout, sets both sizes to -1
// (unknown) and asks for a layout rebuild if there is a rectangle. The parsed segments stay, so a
// setter that affects parsing must clear parsedValid_ itself.
void Text::Changed() {
    layoutValid_ = false;
    preferredWidth_ = -1.0f;
    preferredHeight_ = -1.0f;
    if (const RectTransform* rect = GetRectTransform(); rect != nullptr) {
        LayoutUtility::MarkLayoutForRebuild(*rect);
    }
}

void Text::SetText(std::string_view value) {
    if (value == text_) {
        return;
    }
    text_.assign(value);
    parsedValid_ = false;
    Changed();
}

void Text::Font(const Engine::Font* value) {
    // Null is resolved before the comparison, so passing null to a label already on the default
    // font changes nothing. Only the pointer is kept, so the font has to outlive its use here.
    const Engine::Font* font = value != nullptr ? value : &Font::Default();
    if (font == font_) {
        return;
    }
    font_ = font;
    Changed();
}

void Text::FontSize(float value) {
    if (!std::isfinite(value) || !(value > 0.0f)) {
        Log::Warning("Text '" + Name() + "': ignored a font size that is not positive");
        return;
    }
    if (value == fontSize_) {
        return;
    }
    fontSize_ = value;
    Changed();
}

void Text::Bold(bool value) {
    if (value != bold_) {
        bold_ = value;
        Changed();
    }
}

// Alignment moves glyphs inside the rectangle without changing any measured size, so the preferred
// sizes stay valid and no rebuild is requested.
void Text::Alignment(TextAnchor value) {
    if (value != alignment_) {
        alignment_ = value;
        layoutValid_ = false;
    }
}

void Text::HorizontalOverflow(HorizontalWrap value) {
    if (value != horizontal_) {
        horizontal_ = value;
        Changed();
    }
}

// Truncation happens in Generate and not in Measure, so the preferred height does not depend on
// this.
void Text::VerticalOverflow(VerticalWrap value) {
    if (value != vertical_) {
        vertical_ = value;
        layoutValid_ = false;
    }
}

void Text::LineSpacing(float value) {
    if (!std::isfinite(value) || value == lineSpacing_) {
        return;
    }
    lineSpacing_ = value;
    Changed();
}

void Text::SupportRichText(bool value) {
    if (value != richText_) {
        richText_ = value;
        parsedValid_ = false;
        Changed();
    }
}

// The preferred sizes are measured at fontSize_, with or without best fit, so only the layout is
// dropped.
void Text::ResizeTextForBestFit(bool value) {
    if (value != bestFit_) {
        bestFit_ = value;
        layoutValid_ = false;
    }
}

// Clamped to at least 1. A minimum above the maximum is accepted, since EnsureLayout orders the
// two before searching.
void Text::BestFitMinSize(int value) {
    minSize_ = std::max(1, value);
    layoutValid_ = false;
}

void Text::BestFitMaxSize(int value) {
    maxSize_ = std::max(1, value);
    layoutValid_ = false;
}

void Text::OnRectTransformDimensionsChange() {
    layoutValid_ = false;
}

const RichText::Parsed& Text::Parsed() const {
    if (!parsedValid_) {
        RichText::Parse(text_, richText_, parsed_);
        parsedValid_ = true;
    }
    return parsed_;
}

TextGenerator::Settings Text::MakeSettings(const Rect& rect) const {
    TextGenerator::Settings settings;
    settings.font = font_;
    settings.fontSize = fontSize_;
    settings.color = DrawColor();
    settings.bold = bold_;
    settings.alignment = alignment_;
    settings.wrap = horizontal_ == HorizontalWrap::Wrap;
    settings.truncate = vertical_ == VerticalWrap::Truncate;
    settings.lineSpacing = lineSpacing_;
    settings.rect = rect;
    const RichText::Parsed& parsed = Parsed();
    const bool hasSprites =
        std::any_of(parsed.segments.begin(), parsed.segments.end(),
                    [](const auto& s) { return s.kind == RichText::Segment::Kind::Sprite; });
    // The UI system is asked for its atlas only when a sprite segment exists, so plain text can be
    // measured without it.
    if (hasSprites) {
        settings.atlas = &UiSystem::Get().Atlas();
    }
    return settings;
}

void Text::EnsureLayout() const {
    const RectTransform* rt = GetRectTransform();
    const Rect rect = rt != nullptr ? rt->Rect() : Rect{};
    // The rectangle is compared as well as the flag, so a changed rectangle gives a new layout
    // even if no notification arrived.
    if (layoutValid_ && rect == layoutRect_) {
        return;
    }
    layoutValid_ = true;
    layoutRect_ = rect;
    const RichText::Parsed& parsed = Parsed();
    TextGenerator::Settings settings = MakeSettings(rect);
    // The label's colour is applied when drawing (it changes without a new layout).
    settings.color = Color::White();
    float size = fontSize_;
    if (bestFit_) {
        int low = std::min(minSize_, maxSize_);
        int high = std::max(minSize_, maxSize_);
        int best = low;
        const float width = settings.wrap ? std::max(rect.width, 0.0f) : -1.0f;
        // Binary search for the largest size that fits, assuming that if one size fits, smaller
        // ones do too. With 10 to 40 it tries 25; if that fits it tries 33, and if that fails, 29.
        // If nothing fits, best keeps its starting value, the minimum.
        while (low <= high) {
            const int mid = low + (high - low) / 2;
            const glm::vec2 measured =
                measure_.Measure(parsed, settings, static_cast<float>(mid), width);
            // When wrapping, only the height decides: a word too long for the line is split, not
            // counted as a misfit.
            const bool fits = measured.y <= rect.height + 0.01f &&
                              (settings.wrap || measured.x <= rect.width + 0.01f);
            if (fits) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    sizeUsed_ = size;
    layout_.Generate(parsed, settings, size);
}

const TextGenerator& Text::Layout() const {
    EnsureLayout();
    return layout_;
}

float Text::FontSizeUsed() const {
    EnsureLayout();
    return sizeUsed_;
}

float Text::PreferredWidth() const {
    // Only a negative value means unknown, so the 0 of an empty text is cached like any other
    // width. The empty Rect is harmless because Measure takes its width as an argument.
    if (preferredWidth_ < 0.0f) {
        preferredWidth_ = measure_.Measure(Parsed(), MakeSettings(Rect{}), fontSize_, -1.0f).x;
    }
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    const float width = horizontal_ == HorizontalWrap::Wrap && rt != nullptr
                            ? std::max(rt->Rect().width, 0.0f)
                            : -1.0f;
    // The wrapped height depends on the width, so it is cached together with the width it was
    // measured for. A resized label is measured again without a call to Changed(); -1 stands for
    // no wrapping.
    if (preferredHeight_ < 0.0f || width != preferredHeightWidth_) {
        preferredHeightWidth_ = width;
        preferredHeight_ = measure_.Measure(Parsed(), MakeSettings(Rect{}), fontSize_, width).y;
    }
    return preferredHeight_;
}

float Text::MinSize(int axis) const {
    (void)axis;
    return 0.0f;
}

float Text::PreferredSize(int axis) const {
    return axis == 0 ? PreferredWidth() : PreferredHeight();
}

float Text::FlexibleSize(int axis) const {
    (void)axis;
    return -1.0f;
}

void Text::PopulateDraw(UiDrawBuilder& builder) const {
    EnsureLayout();
    const Engine::Color tint = DrawColor();
    for (const TextGenerator::Glyph& glyph : layout_.Glyphs()) {
        if (glyph.sprite != nullptr) {
            // Sprites keep their own colours and take only the label's alpha.
            builder.AddQuad(glyph.box, glyph.sprite->uv, Engine::Color{1.0f, 1.0f, 1.0f, tint.a},
                            glyph.sprite->texture);
            continue;
        }
        // A <color> tag replaces the label's colour; the selectable tint and the label's alpha
        // still apply to it.
        Engine::Color color = tint;
        if (glyph.tagColor) {
            const Engine::Color t = TintColor();
            color = {glyph.color.r * t.r, glyph.color.g * t.g, glyph.color.b * t.b,
                     glyph.color.a * tint.a};
        }
        builder.AddGlyph(glyph.box, glyph.font, glyph.codepoint, glyph.size, color);
    }
}

}  // namespace Engine
