#pragma once
// The byte rules the series images share whatever their layout: the flag,
// option and zone bytes of an input block, the head of an output block, the
// first two bytes of the GSM monitor test, CLIP blocks, DATA phone bytes and
// the phone move-forward rule. The 950-byte codec and the codecs of the
// sister editions with other layouts (8.2x) place them where their maps say.

#include "core/image_packing.h"
#include "core/project_info.h"

#include <QByteArray>

#include <array>

// ---- encoding ----

// Byte 0 of input block n (1..4): enabled, signal type, output/confirm bit,
// and for input 1 the arming method, used-as-output and working-mode bits.
quint8 SeriesInputFlagsByte(const TProjectInfo& record, int n);
// The options byte of input block n: DATA restore, report and ALARM AND/OR,
// restore SMS, and for input 1 the arming record's four option bits.
quint8 SeriesInputOptionsByte(const TProjectInfo& record, int n);
// The times-or-zones byte of input block n: input 1 the input and output
// times, input 2 the zone codes of inputs 1 and 2, inputs 3 and 4 their own.
quint8 SeriesInputZoneByte(const TProjectInfo& record, int n);
// A DATA phone byte: the DTMF flag in bit 7, the reference in bits 6..0.
quint8 SeriesDataPhoneByte(bool dtmf, PhoneRef phone);
// A CLIP block at `at` in the order Ev1, Ev2, Res1, Res2; a place whose switch
// is off stays 0.
void SeriesEncodeClip(ImageWriter& w, int at, const ClipSettings& clip);
// Byte 0 of output block m: start state and mode code.
quint8 SeriesOutputModeByte(const OutputRecord& out);
// Output 2 in control-panel mode carries the tone warning in place of its
// time.
bool SeriesOutputCarriesToneWarning(const TProjectInfo& record, int m);

// ---- decoding ----

// A reference byte as the record keeps it: one naming no entry of a book of
// `book` entries is no phone.
inline PhoneRef SeriesPhoneRef(unsigned b, int book) { return b >= 1 && b <= unsigned(book) ? PhoneRef(b) : PhoneRef(0); }
// Fills empty first places: 0, 5, 7 becomes 5, 0, 7.
void SeriesMoveForward(std::array<PhoneRef, 3>& phones);
// A CLIP block read from its four bytes (Ev1, Ev2, Res1, Res2). Answers
// whether the block is on (Ev1 names an entry); off clears all seven fields.
bool SeriesDecodeClip(quint8 ev1, quint8 ev2, quint8 res1, quint8 res2, int book, ClipSettings& clip);
// Byte 0 of input block n into the record (input 1 also the working mode and
// the arming method; the confirm or output bit by the working mode).
void SeriesDecodeInputFlags(quint8 b0, TProjectInfo& record, int n);
// The options byte of input block n into the record.
void SeriesDecodeInputOptions(quint8 b, TProjectInfo& record, int n);
// The times-or-zones byte of input block n, with the zone-code fallbacks.
void SeriesDecodeInputZones(quint8 b, TProjectInfo& record, int n);
// The DATA phones 1 and 2 from two DATA phone bytes (bit 7 is the DTMF flag
// of the first): moved forward; answers whether DATA is on.
bool SeriesDecodeDataPhones(quint8 b1, quint8 b2, int book, InputRecord& in);
// Start state and mode from byte 0 of an output block; the time and output
// 2's tone warning are the caller's.
void SeriesDecodeOutputMode(quint8 b0, OutputRecord& out);
// Output 2's tone warning in control-panel mode from bytes 1 and 2.
void SeriesDecodeToneWarning(quint8 minutes, quint8 seconds, TProjectInfo& record);
// The System mode comes back from the working mode: outputs 1 and 2 in
// control-panel mode, else output 2 when an input is used as output.
void SeriesApplySystemMode(TProjectInfo& record);
// Bytes 0 and 1 of the GSM monitor test: on, signal level, restore-SMS flag
// and the two clamped times.
void SeriesDecodeGsmHead(quint8 b0, quint8 b1, TProjectInfo& record);
// The power-supply flags byte: the six switches and the report kinds.
void SeriesDecodePowerFlags(quint8 b, TProjectInfo& record);
