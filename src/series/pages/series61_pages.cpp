/*
 * Adds the Cyrillic switch to the series SMS-text page for 6.1x and registers that page in place
 * of the series one. The switch is shown only on the arming record, whose memos turn read-only
 * there, so its arm and disarm words change only through CbrusClick. Memo edits of the other
 * records go through Series61Editors::MemoChange.
 */
#include "series/pages/series61_pages.h"
#include "series/pages/series_input_pages.h"

#include "core/project.h"
#include "editors/phone_book_controller.h"
#include "series/series_pages.h"
#include "series/series_record.h"
#include "series/series_texts.h"
#include "tree/page_dispatcher.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

} // namespace

Series61SmsTextPage::Series61SmsTextPage(const PageEnvironment& env, QWidget* parent)
    : SeriesSmsTextPage(env, parent), m_61(*env.project, *env.texts, bookOf(env))
{
    m_61.setHooks(SeriesPageHooks(env, [this] { refill(); }));
    // the Cyrillic switch beside the restore-report box
    m_cyrillic = new QCheckBox(this);
    m_cyrillic->setObjectName(QStringLiteral("Cbrus"));
    m_cyrillic->hide();
    // m_block is taken out of the layout and put into a new row beside the switch, at m_block's
    // old index; without a box layout the switch gets no place in any layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        const int at = box->indexOf(m_block);
        auto* row = new QHBoxLayout;
        box->removeWidget(m_block);
        row->addWidget(m_block);
        row->addWidget(m_cyrillic);
        row->addStretch(1);
        box->insertLayout(at, row);
    }
    // clicked is raised only by the user, not by the setChecked in fillSmsText, so a fill never
    // rewrites the words.
    connect(m_cyrillic, &QCheckBox::clicked, this, [this](bool on) { m_61.CbrusClick(on); });
}

void Series61SmsTextPage::fillSmsText(const PageContext& ctx)
{
    SeriesSmsTextPage::fillSmsText(ctx);
    // The arming record's words change only through the switch.
    const bool arming = ctx.node.index1 == kArmingRecord;
    // Taken without checking UpdatingFlag: the switch and the read-only state are set on every
    // fill.
    UpdatingGuard guard(ctx.project());
    m_cyrillic->setText(SeriesText(ctx.texts(), ctx.edition(), SeriesFixedSlot::SwitchOn));
    m_cyrillic->setVisible(arming);
    // Never checked on other records, even when the arming record's flag is 1.
    m_cyrillic->setChecked(arming && ctx.project().Info.input(kArmingRecord).CyrillicSms == 1);
    m_memo1->setReadOnly(arming);
    m_memo2->setReadOnly(arming);
}

QStringList Series61SmsTextPage::smsTextChanged(bool restore, const QStringList& lines)
{
    return m_61.MemoChange(restore, lines);
}

void RegisterSeries61Pages(PageRegistry& r)
{
    RegisterSeriesPages(r);
    r.addPage<Series61SmsTextPage>(QStringLiteral("SMS_Text"));
}
