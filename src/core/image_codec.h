#pragma once
// The device parameter image: the transmitter's memory layout of the whole
// configuration. Each edition brings its own codec (a pair of pure functions)
// through its descriptor; the functions below dispatch to it.

#include "core/edition.h"
#include "core/project_info.h"

#include <QByteArray>

class Project;

struct DeviceImageCodec {
    // Builds a fresh image of edition.imageSize bytes from the record. Never
    // changes the record.
    QByteArray (*encode)(const TProjectInfo& record, const Edition& edition);
    // Decodes the image into the record. Fields the image does not carry keep
    // their values. An image shorter than the edition's reads as if padded
    // with 0 bytes. Every byte value decodes to some field value.
    void (*decode)(const QByteArray& image, TProjectInfo& record, const Edition& edition);
};

// The 700-byte image of the multilingual configurator.
const DeviceImageCodec& MultilingualImageCodec();

// Sections every edition lays out alike, written at `offset`: the
// power-supply test (switches, report kinds, DATA and SMS phones) and the
// CROW adapter (phones, AND/OR, then its object number packed by the caller).
void EncodePowerSection(QByteArray& image, int offset, const TProjectInfo& record);
void EncodeCrowSection(QByteArray& image, int offset, const TProjectInfo& record, const QByteArray& packedObject);

// First byte of an image section; the edition's default offset for a number
// it does not know.
int DeviceImageSectionOffset(int section, const Edition& edition);

// Through the edition's codec (the multilingual one when it names none).
QByteArray EncodeDeviceImage(const TProjectInfo& record, const Edition& edition);
void DecodeDeviceImage(const QByteArray& image, TProjectInfo& record, const Edition& edition);

// Whether the edition's image has a place for what `change` does to the
// record, as the record stands: the image built after the change differs from
// the one built before it. A page offers a value for editing only where this
// holds, so that nothing typed is dropped on the way to the device and the
// project file.
template <typename F>
bool ImageKeeps(const TProjectInfo& record, const Edition& edition, F&& change)
{
    TProjectInfo changed = record;
    change(changed);
    return EncodeDeviceImage(changed, edition) != EncodeDeviceImage(record, edition);
}

// The main window's forms: record -> WriteImage; ReadImage -> record, then
// the project tells its views that the record changed. Neither touches
// ModifiedFlag.
void EncodeDeviceImage(Project& project);
void DecodeDeviceImage(Project& project);
