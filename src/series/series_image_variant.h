#pragma once
// What the sister editions of the series image do differently from the
// 5.2x/6.2x/7.2x image. The encoder and the decoder read the same variant, so
// an edition's image is one set of switches over one codec.

// Layout of the four input blocks.
enum class SeriesInputBlocks {
    // Five records: the arming record's values spread over bytes 4 and 11 of
    // the blocks, bits 6 and 1 of input 1's byte 0 and bits 6..3 of its byte
    // 15, and section 31; byte 19 of input 2 packs input 1's zone type too.
    WithArmingRecord,
    // Four records and no arming record (firmware 5.03): bytes 4 and 11 carry
    // the report and ALARM AND/OR, byte 15 the DATA AND/OR, byte 19 of inputs
    // 2..4 their own zone code, byte 20 of input 1 is 0; section 31 is not
    // part of the image.
    FourInputs,
};

struct SeriesImageVariant {
    SeriesInputBlocks inputBlocks = SeriesInputBlocks::WithArmingRecord;
    // Section 20 carries the arm and disarm words.
    bool armWords = true;
    // Byte 3 of the audio section: the DATA protocol byte as the record holds
    // it (AudioV110), in place of the zones-not-ready and v.110 flags.
    bool audioProtocolByte = false;
    // Decoding: the DATA protocol byte is read back as it stands; otherwise
    // (with audioProtocolByte) any value but 0 reads as 1.
    bool protocolByteAsStored = false;
    // The periodic test keeps all 12 Contact ID characters (6 bytes) rather
    // than the object number alone (2 bytes).
    bool periodicFullContactId = false;
};
