#pragma once
// The exchange of the firmware 8.2x edition: a 512-byte image sent as image
// bytes 0..404 and NULs through byte 490, then "QXG2" (495 characters, no
// marker and no code placeholders); the frame goes without credential and
// sentence; the device's "OK" is required before the echo request and looked
// for up to 40 times every 500 ms after the write; a read reply carries the
// image bytes 0..404 from its sixth character on.

#include "core/edition.h"

#include <QByteArray>

ExchangeProfile Exchange82xProfile();

// Frame: image bytes before the offset of section 22, NULs through the offset
// of section 23, the terminator.
QByteArray Frame82x(const QByteArray& image, const Edition& edition);
// A reply is taken when it holds the whole sent image part after its first
// five characters.
bool ReplyWellFormed82x(const QByteArray& reply, const Edition& edition);
// The read image (edition.imageSize bytes): the sent image part from the
// sixth character on, the rest zero; empty for a reply not taken.
QByteArray CutReply82x(const QByteArray& reply, const Edition& edition);
