#pragma once
// Page states and handlers of the series PIN and CROW adapter pages, without
// widgets. What differs between the series editions comes from
// Edition::seriesPages: a fixed SIM PIN (8.2x), the CROW channel boxes (none
// in 5.03, with a "CID DTMF" way of the DATA channel in 8.2x).

#include "pages/device_pages.h"

#include <QString>
#include <QStringList>

#include <optional>

class Project;
struct Edition;
class TLanguageText;

struct SeriesPinPageState {
    PinPageState base;    // Label5, Label2, EditPin
    bool readOnly = false; // EditPin
    QStringList hints;     // ListBox8 (a fixed PIN only; else the page's description)
    bool operator==(const SeriesPinPageState&) const = default;
};
SeriesPinPageState BuildSeriesPinPage(const TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

// What EditPin shows after the user changed it to `text`, and what it stores:
// with a fixed PIN nothing is stored and the edit shows the fixed PIN again.
// Returns the text the edit must show when it differs from `text`.
std::optional<QString> SeriesPinChanged(Project& project, const QString& text);

// The channel boxes of the CROW page and the phone rows they enable.
struct CrowChannelState {
    bool data = false;       // Cbcrdata checked
    bool cidDtmf = false;    // Cbcrdtmf checked
    bool sms = false;        // Cbcrsms checked
    bool dataPhones = false; // setcrowdata: CrowPhonCB..3 and their labels enabled
    bool smsPhones = false;  // setcrowsms: Crowphoncb4..6 and their labels enabled
    bool operator==(const CrowChannelState&) const = default;
};

struct SeriesCrowPageState {
    CrowPageState base;
    CrowChannelState channels;
    std::array<QString, 3> smsPhoneCaptions; // Crowphlabel4..6
    QString dataCaption;                     // Cbcrdata
    QString cidDtmfCaption;                  // Cbcrdtmf
    QString smsCaption;                      // Cbcrsms
    bool operator==(const SeriesCrowPageState&) const = default;
};
// Repairs (in `record`, never marking it modified): those of the CROW page,
// and a second or third reference that is not in use becomes 0.
SeriesCrowPageState BuildSeriesCrowPage(TProjectInfo& record, const TLanguageText& texts, const Edition& edition);

// Channel box handlers. Each returns nothing while the project is being
// filled (UpdatingFlag); else the boxes as they must show afterwards, and
// whether the first DATA phone box shows its first item (the stored
// reference stays). The project is marked modified when what goes to the
// device changes (the channel flags themselves are not part of the image;
// the 8.2x CID-DTMF flag is).
struct CrowChannelClick {
    CrowChannelState channels;
    bool firstPhoneToItem0 = false;
};
std::optional<CrowChannelClick> CbcrdataClick(Project& project, bool checked);
std::optional<CrowChannelClick> CbcrdtmfClick(Project& project, bool checked);
std::optional<CrowChannelClick> CbcrsmsClick(Project& project, bool checked);

// The channel boxes the record gives.
CrowChannelState CrowChannels(const TProjectInfo& record, const Edition& edition);
