#include "editors/test_editors.h"

#include "core/code_page.h"
#include "core/project.h"

#include <algorithm>

QString GsmFilterText(QStringList& lines, int limit)
{
    static const QString kAllowed = QStringLiteral(
        " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz@$!#%&'()*+,-./:;<=>?\"{");
    int kept = 0;
    QString stored;
    for (QString& line : lines) {
        QString part;
        for (QChar ch : line) {
            if (kept < limit && kAllowed.contains(ch)) {
                part += ch;
                ++kept;
            }
        }
        if (part != line)
            line = part;
        stored += part;
    }
    return stored;
}

template <typename F>
void TestEditors::edit(F&& f)
{
    if (m_project.UpdatingFlag)
        return;
    const TProjectInfo before = m_project.Info;
    {
        UpdatingGuard guard(m_project);
        f(m_project.Info);
    }
    if (!(m_project.Info == before))
        m_project.setModified(true);
}

bool TestEditors::isTest(int index) const
{
    return m_project.CurrentIndex1 == m_project.CurrentIndex2 && m_project.CurrentIndex2 == index;
}

void TestEditors::PeriodChanged(int field, int item)
{
    const quint8 v = quint8(std::max(item, 0));
    edit([&](TProjectInfo& r) {
        (field == 0 ? r.PerDays : field == 1 ? r.PerHours : r.PerTenMinutes) = v;
        if (r.PerDays == 0 && r.PerHours == 0 && r.PerTenMinutes == 0)
            r.PerTenMinutes = 1;
    });
}

int TestEditors::TestObjectChanged(int index, const QString& text)
{
    if (m_project.UpdatingFlag || index < 0 || index > 3 || text.isEmpty())
        return -1;
    const QByteArray b = EncodeCodePage(text.left(1).toUpper(), m_project.edition().codePage);
    static const QByteArray kChars("0123456789ABCD*#");
    if (b.isEmpty() || !kChars.contains(b[0]))
        return -1;
    edit([&](TProjectInfo& r) {
        r.TestObject[std::size_t(index)] = b[0];
        r.PerContactId.ObjectNo[std::size_t(index)] = b[0];
    });
    return index < 3 ? index + 1 : 3;
}

void TestEditors::GsmSignalClick(int level)
{
    if (!isTest(1) || level < 1 || level > 4)
        return;
    edit([&](TProjectInfo& r) { r.GsmSignalLevel = qint16(level); });
}

void TestEditors::GsmReactionChanged(int item)
{
    if (!isTest(1))
        return;
    edit([&](TProjectInfo& r) { r.GsmReactionTime = quint8(std::clamp(item < 0 ? 1 : item + 1, 1, 6)); });
}

void TestEditors::GsmLockoutChanged(int item)
{
    if (!isTest(1))
        return;
    edit([&](TProjectInfo& r) { r.GsmLockoutTime = quint8(std::clamp(item < 0 ? 1 : item + 1, 1, 12)); });
}

QStringList TestEditors::PerSmsTextChanged(const QStringList& lines)
{
    QStringList shown = lines;
    if (!isTest(2) || m_project.UpdatingFlag)
        return shown;
    const QString text = GsmFilterText(shown);
    edit([&](TProjectInfo& r) { r.PerSmsText = EncodeCodePage(text, m_project.edition().codePage); });
    return shown;
}
