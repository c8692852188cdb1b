/*
 * Holds the 6.1x SMS-text handlers: MemoChange stores either memo of the selected record, inputs 1
 * to the arming record, and CbrusClick sets the arming record's Cyrillic flag with its fixed arm
 * and disarm words. Both write through EditRecord and return at once while UpdatingFlag is set.
 */
#include "series/pages/series61_editors.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/project.h"
#include "series/series_record.h"
#include "series/series_sms_text.h"

namespace fw61x {

namespace {

// Characters kept across all memo lines taken together.
constexpr int kSmsWidth = 20;

} // namespace

Series61Editors::Series61Editors(Project& project, const TLanguageText&, PhoneBook*) : m_project(project) {}

void Series61Editors::setHooks(const SeriesInputHooks& hooks)
{
    m_hooks = hooks;
}

int Series61Editors::currentInput() const
{
    const int n = m_project.CurrentIndex1;
    // 0 outside 1..kArmingRecord, which MemoChange treats as nothing to edit.
    return n >= 1 && n <= kArmingRecord ? n : 0;
}

template <typename F>
bool Series61Editors::editRecord(F&& f)
{
    return EditRecord(m_project, std::forward<F>(f));
}

QStringList Series61Editors::MemoChange(bool restoreText, const QStringList& lines)
{
    QStringList shown = lines;
    const int n = currentInput();
    if (m_project.UpdatingFlag || n == 0)
        return shown;
    const QByteArray& codePage = m_project.edition().codePage;
    // Up to kSmsWidth characters of the lines taken together are kept, whatever the Cyrillic flag;
    // that text is what gets encoded and stored.
    const QString kept = KeepAnySmsText(shown, kSmsWidth, codePage);
    editRecord([&](TProjectInfo& r) {
        InputRecord& in = r.input(n);
        (restoreText ? in.RestoreText : in.EventText) = EncodeCodePage(kept, codePage);
    });
    return shown;
}

void Series61Editors::CbrusClick(bool checked)
{
    if (m_project.UpdatingFlag)
        return;
    const QByteArray& cp = m_project.edition().codePage;
    editRecord([&](TProjectInfo& r) {
        InputRecord& arming = r.input(kArmingRecord);
        arming.CyrillicSms = checked ? 1 : 0;
        // The flag and both words change together in one edit; no other record's texts are touched
        // here.
        arming.EventText = EncodeCodePage(checked ? QStringLiteral("Постановка") : QStringLiteral("ARMED"), cp);
        arming.RestoreText = EncodeCodePage(checked ? QStringLiteral("Снятие") : QStringLiteral("DISARMED"), cp);
    });
    // Refills the shown page so the memos show the new words.
    if (m_hooks.showSelectedNodePage)
        m_hooks.showSelectedNodePage();
}

} // namespace fw61x
