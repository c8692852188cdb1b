#pragma once
// The text a write sends for the device image, and the way the device's answer
// to a read is turned back into an image.
//
// Multilingual frame (672 bytes): image bytes 0..311, nineteen "0", the marker
// "?????" in place of section 13, image bytes 336..667, the terminator ">>>>".
// Image section 18 is not sent. The device answers a read with the text it
// keeps, laid out as the frame, possibly followed by more text.

#include <QByteArray>

struct Edition;

// The frame of `image` (edition.imageSize bytes) by the edition's rule.
QByteArray WriteFrame(const QByteArray& image, const Edition& edition);
// The multilingual rule: marker run in place of the marker section, frame ends
// at the end section's offset with the terminator.
QByteArray MultilingualWriteFrame(const QByteArray& image, const Edition& edition);

// Whether a read reply (its trailing "@@@@@" removed) is well formed, by the
// edition's rule. The multilingual rule checks fixed positions: the marker run
// at its place in the frame and the terminator right after the image part;
// text may follow the terminator.
bool ReadReplyWellFormed(const QByteArray& reply, const Edition& edition);
bool MultilingualReplyWellFormed(const QByteArray& reply, const Edition& edition);

// The read image (edition.imageSize bytes) of a well-formed reply: the image
// part of the reply, the rest zero. Empty when the reply is not well formed.
QByteArray CutReadReply(const QByteArray& reply, const Edition& edition);
QByteArray MultilingualCutReply(const QByteArray& reply, const Edition& edition);
