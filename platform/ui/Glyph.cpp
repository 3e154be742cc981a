#include "platform/ui/Glyph.h"

#include <QAbstractButton>
#include <QIconEngine>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

class DeferredEngine : public QIconEngine {
public:
    explicit DeferredEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The size is in device pixels already.
        return Made().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return Made().availableSizes(mode, state); }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DeferredEngine(make_); }

private:
    const QIcon& Made()
    {
        if (made_.isNull())
            made_ = make_();
        return made_;
    }

    std::function<QIcon()> make_;
    QIcon made_;
};

QIcon SplitGlyph(const QPixmap& glyph, int count)
{
    if (count <= 1)
        return QIcon(glyph);
    const int width = glyph.width() / count;
    QIcon icon(glyph.copy(0, 0, width, glyph.height()));
    icon.addPixmap(glyph.copy(width, 0, width, glyph.height()), QIcon::Disabled);
    return icon;
}

} // namespace

TGlyphPicture::TGlyphPicture(const QPixmap& pixmap)
    : size_(pixmap.size()), painting_(std::make_shared<Painting>(Painting{{}, pixmap}))
{}

TGlyphPicture::TGlyphPicture(QSize size, std::function<QPixmap()> paint)
    : size_(size), painting_(std::make_shared<Painting>(Painting{std::move(paint), {}}))
{}

QSize TGlyphPicture::ImageSize(int count) const { return {size_.width() / std::max(count, 1), size_.height()}; }

QPixmap TGlyphPicture::Pixmap() const
{
    if (!painting_)
        return {};
    if (painting_->paint) {
        painting_->pixmap = painting_->paint();
        painting_->paint = nullptr;
    }
    return painting_->pixmap;
}

QIcon DeferredIcon(std::function<QIcon()> make) { return QIcon(new DeferredEngine(std::move(make))); }

QIcon GlyphIcon(const TGlyphPicture& glyph, int count)
{
    if (glyph.IsNull())
        return QIcon();
    return DeferredIcon([glyph, count] { return SplitGlyph(glyph.Pixmap(), count); });
}

void ShowGlyph(QAbstractButton& button, const TGlyphPicture& glyph, int count)
{
    button.setIcon(GlyphIcon(glyph, count));
    if (!glyph.IsNull())
        button.setIconSize(glyph.ImageSize(count));
}

} // namespace ui
