#pragma once
// The pages of the 6.1x configurator that differ from the series pages: the
// SMS-text page, whose memos take any character the code page stores and
// which carries the Cyrillic switch `Cbrus` for the arming record.

#include "series/pages/series61_editors.h"
#include "series/pages/series_input_pages.h"

class PageRegistry;
class QCheckBox;

// The series pages with the 6.1x ones in their place.
void RegisterSeries61Pages(PageRegistry& registry);

class Series61SmsTextPage : public SeriesSmsTextPage {
    Q_OBJECT
public:
    explicit Series61SmsTextPage(const PageEnvironment& env, QWidget* parent = nullptr);

protected:
    void fillSmsText(const PageContext& ctx) override;
    QStringList smsTextChanged(bool restore, const QStringList& lines) override;

private:
    fw61x::Series61Editors m_61;
    QCheckBox* m_cyrillic;
};
