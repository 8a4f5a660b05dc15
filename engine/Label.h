#pragma once
// Text drawn from a TrueType font, with a colour, an optional outline and
// shadow, an optional fixed box that wraps and aligns the text, and an
// optional widest width that a longer text shrinks to. The text is rendered
// into a texture only when it or its look changes.

#include "engine/Node.h"
#include "engine/Texture.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
  public:
    // A label in a font file at a size in pixels. `dimensions` of 0 mean the
    // label takes the size of its text; a width wraps the text to it. A font
    // that cannot be loaded gives a label that shows nothing (reported once).
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                    Size dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Left,
                                    TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, int width);
    void enableShadow(Color4B color, Size offset, int blur = 0);
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment alignment) { setHorizontalAlignment(alignment); }
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }
    bool hasFont() const { return fontFound_; }

    // Keeps the label within `width` (in its own units, before the node's
    // scale): a text that would be wider is drawn at the largest smaller font
    // size that fits, so a long number stays inside its bar. 0, the default,
    // lets the text take its own width. Labels with a fixed box keep its width.
    void setMaxWidth(float width);
    float getMaxWidth() const { return maxWidth_; }
    // The size the text is drawn at: the font size, or less to keep to the
    // widest width.
    int getRenderedFontSize() const { return renderedFontSize_; }
    // Where the text's pixels lie, in the label's own coordinates (y up); empty
    // when it shows nothing. A glyph used as a picture is placed by this, since
    // every font puts its glyphs elsewhere in the line.
    Rect getInkBox() const;

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;
    // Once its text is drawn: before, drawing it may still give it its size.
    bool drawsWithinItsBox() const override { return drawn_; }
    const std::string* text() const override { return &text_; }

    // How many times the text has been rendered: at most once per change,
    // when it is next drawn, and not at all for a text and look already
    // drawn by another label.
    int renderCount() const { return renderCount_; }

  protected:
    Label();

  private:
    // After a change: the font size that fits, and the label's size, found
    // without drawing; the pixels wait for drawText.
    void relayout();
    void drawText() const;
    struct TextLook look() const;
    std::string renderedTextKey() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    float maxWidth_ = 0;
    int renderedFontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_;
    bool shadow_ = false;
    bool fontFound_ = false;

    // The drawn text, made on first need after a change (drawing is a const
    // look at the label, so these are kept as a cache).
    mutable Ptr<Texture> texture_;
    mutable Rect inkBox_;
    mutable bool drawn_ = false;
    mutable int renderCount_ = 0;
};

// Opened fonts are kept by file and size for the whole run.
void closeAllFonts();

// The engine's own font, for text that a game gave no font for (the plain
// message box): DejaVu Sans from Debian's fonts-dejavu-core. Where it is not
// installed, the name still leads nowhere and such labels show nothing.
const std::string& builtInFontFile();

} // namespace engine
