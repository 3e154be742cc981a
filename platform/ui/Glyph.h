#pragma once
// A button picture in the class library's layout: `count` images side by side, the
// first for the normal state and the second, when present, for the disabled one.
// A picture may be painted the first time it is needed: the buttons of a dialog are
// not seen until it opens, and most of a navigator's are hidden.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <functional>
#include <memory>

class QAbstractButton;

namespace ui {

class TGlyphPicture {
public:
    TGlyphPicture() = default;
    // A picture painted already.
    TGlyphPicture(const QPixmap& pixmap);
    // A picture of `size` that `paint` paints once, for this picture and its copies.
    TGlyphPicture(QSize size, std::function<QPixmap()> paint);

    bool IsNull() const { return size_.isEmpty(); }
    QSize Size() const { return size_; }
    // The size of one of the `count` images.
    QSize ImageSize(int count) const;
    QPixmap Pixmap() const;

private:
    struct Painting {
        std::function<QPixmap()> paint;
        QPixmap pixmap;
    };

    QSize size_;
    std::shared_ptr<Painting> painting_;
};

// An icon whose images `make` gives the first time the toolkit asks for one.
QIcon DeferredIcon(std::function<QIcon()> make);

// The images of `glyph`, split as the first time the toolkit asks for them.
QIcon GlyphIcon(const TGlyphPicture& glyph, int count);

// Gives `button` the first of the `count` images of `glyph` as its picture.
void ShowGlyph(QAbstractButton& button, const TGlyphPicture& glyph, int count);

} // namespace ui
