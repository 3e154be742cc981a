#include "platform/report/PreparedReport.h"

namespace report {

QStringList TPreparedPage::Texts() const
{
    QStringList texts;
    for (const TDrawItem& item : items)
        if (item.kind == TDrawKind::Text)
            texts << item.text;
    return texts;
}

const TDrawItem* TPreparedPage::Find(const QString& name) const
{
    for (const TDrawItem& item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

std::vector<const TDrawItem*> TPreparedPage::FindAll(const QString& name) const
{
    std::vector<const TDrawItem*> found;
    for (const TDrawItem& item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            found.push_back(&item);
    return found;
}

QStringList TPreparedReport::AllTexts() const
{
    QStringList texts;
    for (const TPreparedPage& page : Pages())
        texts << page.Texts();
    return texts;
}

void TPreparedReport::AddPage(const TPreparedPage& page) { pages_.push_back(page); }

void TPreparedReport::SetPage(int index, const TPreparedPage& page) { pages_.at(static_cast<std::size_t>(index)) = page; }

void TPreparedReport::Append(TPreparedReport&& other)
{
    if (pages_.empty()) {
        pages_ = std::move(other.pages_);
        return;
    }
    pages_.reserve(pages_.size() + other.pages_.size());
    for (TPreparedPage& page : other.pages_)
        pages_.push_back(std::move(page));
    other.pages_.clear();
}

} // namespace report
