#include "series/pages/series_only_states.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/text_table.h"

namespace {

// Runs a change of the record inside the updating protocol; a change of
// what is saved and written to the device (the encoded image) marks the
// project modified. False while a page is being filled.
template <typename F>
bool Edit(Project& project, F&& f)
{
    if (project.UpdatingFlag)
        return false;
    const Edition& e = project.edition();
    const TProjectInfo before = project.Info;
    {
        UpdatingGuard guard(project);
        f(project.Info);
    }
    if (!(project.Info == before)) {
        // The channel boxes alone are neither saved nor written: only what
        // reaches the image is a change to save.
        const bool saved = !e.codec || e.codec->encode(project.Info, e) != e.codec->encode(before, e);
        if (saved)
            project.setModified(true);
    }
    return true;
}

} // namespace

SeriesPinPageState BuildSeriesPinPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    SeriesPinPageState s;
    s.base = BuildPinPage(record, texts, edition);
    const QByteArray& fixed = edition.seriesPages.fixedSimPin;
    if (!fixed.isEmpty()) {
        const QString pin = DecodeCodePage(fixed, edition.codePage);
        s.base.pin = pin;
        s.readOnly = true;
        s.hints = {QStringLiteral("Установите PIN код ") + pin + QStringLiteral(" или отключите запрос"),
                   QStringLiteral("PIN кода для используемой SIM карты")};
    }
    return s;
}

std::optional<QString> SeriesPinChanged(Project& project, const QString& text)
{
    const QByteArray& fixed = project.edition().seriesPages.fixedSimPin;
    if (!fixed.isEmpty()) {
        // nothing is stored: the device always uses the fixed PIN
        const QString pin = DecodeCodePage(fixed, project.edition().codePage);
        if (text != pin)
            return pin;
        return std::nullopt;
    }
    const QByteArray typed = EncodeCodePage(text.left(4), project.edition().codePage);
    Edit(project, [&](TProjectInfo& r) { r.SimPin.assign(typed, '0'); });
    return std::nullopt;
}

CrowChannelState CrowChannels(const TProjectInfo& record, const Edition& edition)
{
    CrowChannelState c;
    if (!edition.seriesPages.crowChannelBoxes) {
        // no boxes: the DATA phones are always there, no SMS phone row
        c.dataPhones = true;
        return c;
    }
    const bool dtmf = edition.seriesPages.crowCidDtmfBox && record.CrowCidDtmf;
    c.data = record.CrowDataOn && !dtmf;
    c.cidDtmf = record.CrowDataOn && dtmf;
    c.dataPhones = record.CrowDataOn;
    c.sms = record.CrowSmsOn;
    c.smsPhones = record.CrowSmsOn;
    return c;
}

SeriesCrowPageState BuildSeriesCrowPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition)
{
    SeriesCrowPageState s;
    s.base = BuildCrowPage(record, texts, edition);
    // a reference that is not in use is no reference
    if (!record.CrowPhone2On)
        record.CrowPhones[1] = 0;
    if (!record.CrowPhone3On)
        record.CrowPhones[2] = 0;
    const QString phone = texts.t("SMS_REP_PHON");
    for (int i = 0; i < 3; ++i) {
        s.base.phoneCaptions[std::size_t(i)] = phone + QStringLiteral(" %1").arg(i + 1);
        s.smsPhoneCaptions[std::size_t(i)] = s.base.phoneCaptions[std::size_t(i)];
    }
    s.channels = CrowChannels(record, edition);
    s.dataCaption = QStringLiteral("DATA");
    s.cidDtmfCaption = QStringLiteral("CID DTMF");
    s.smsCaption = QStringLiteral("SMS");
    return s;
}

std::optional<CrowChannelClick> CbcrdataClick(Project& project, bool checked)
{
    const Edition& e = project.edition();
    const bool ran = Edit(project, [&](TProjectInfo& r) {
        r.CrowDataOn = checked;
        // DATA and CID DTMF are the two ways of the one DATA channel
        if (checked && e.seriesPages.crowCidDtmfBox)
            r.CrowCidDtmf = false;
    });
    if (!ran)
        return std::nullopt;
    return CrowChannelClick{CrowChannels(project.Info, e), !checked};
}

std::optional<CrowChannelClick> CbcrdtmfClick(Project& project, bool checked)
{
    const Edition& e = project.edition();
    if (!e.seriesPages.crowCidDtmfBox)
        return std::nullopt;
    const bool ran = Edit(project, [&](TProjectInfo& r) {
        r.CrowDataOn = checked;
        // unchecked, the flag keeps its value: the DATA channel is off
        if (checked)
            r.CrowCidDtmf = true;
    });
    if (!ran)
        return std::nullopt;
    return CrowChannelClick{CrowChannels(project.Info, e), !checked};
}

std::optional<CrowChannelClick> CbcrsmsClick(Project& project, bool checked)
{
    const bool ran = Edit(project, [&](TProjectInfo& r) { r.CrowSmsOn = checked; });
    if (!ran)
        return std::nullopt;
    return CrowChannelClick{CrowChannels(project.Info, project.edition()), false};
}
