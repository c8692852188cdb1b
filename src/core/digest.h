#pragma once
// The program's 128-bit digest: MD5's round structure over big-endian message
// words, zero-filled final block, no length field and no feed-forward. Used for
// the project-file check and the access-code credential.

#include <QByteArray>

#include <array>
#include <cstdint>

struct DigestWords {
    quint32 A = 0, B = 0, C = 0, D = 0;
    bool operator==(const DigestWords&) const = default;
};

// Built-in initial words (a key shared with project files and devices).
DigestWords DefaultDigestInit();
// The initial words from the settings group "Device" (values DigestA..DigestD,
// eight hex digits each); an absent or invalid value falls back to the default.
DigestWords DigestInitFromSettings();

// Digest of `text` starting from `init`.
DigestWords DigestText(const QByteArray& text, const DigestWords& init);
// Digest with the initial words from the settings.
DigestWords DigestText(const QByteArray& text);

// Transforms the state by one block of at most 64 bytes (zero-filled).
void DigestBlock(DigestWords& state, const char* block, int length);
