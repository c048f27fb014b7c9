/*
 * Reads the settings header in two steps. The firmware word comes first because it decides the
 * header size, then that many bytes are read from address 0 and decoded. The Apply functions copy
 * the result into the settings: the firmware word always, and units and serial number only when
 * the read succeeded.
 */
#include "device/operations/HeaderReader.h"

#include "app/AppSettings.h"
#include "device/link/LoggerConversions.h"
#include "device/link/LoggerUsb.h"

HeaderRead HeaderReader::Read(LoggerUsb& usb) {
    HeaderRead read;
    read.firmwareWord = LoggerConversions::FirmwareWord(usb.GetFirmwareVersion());
    read.headerSize = LoggerConversions::HeaderSize(static_cast<std::uint16_t>(read.firmwareWord));
    // The buffer is sized and zeroed before ReadMemory writes into it.
    read.bytes.assign(read.headerSize, 0);
    read.ok = usb.ReadMemory(0, read.headerSize, read.bytes.data());
    if (read.ok) {
        // On a failed read the header stays default-constructed and ok stays false.
        read.header = LoggerHeader::Decode(read.bytes.data(), read.headerSize);
    }
    return read;
}

void HeaderReader::ApplyUnits(const HeaderRead& read, AppSettingsBlock& settings) {
    // Stored before the ok check, so even a failed read records the firmware word, which is 0 when
    // its request failed.
    settings.firmwareVersion = read.firmwareWord;
    if (!read.ok) {
        return;
    }
    read.header.ApplyFlowUnit(settings);
    settings.metric = read.header.IsMetric() ? 1 : 0;
    settings.pressureUnit = read.header.pressureUnit;
}

void HeaderReader::ApplySerialNumber(const HeaderRead& read, AppSettingsBlock& settings) {
    // Only the long form carries a serial number; otherwise the setting keeps its old value.
    if (read.ok && read.header.longForm) {
        settings.serialNumber = read.header.serialNumber;
    }
}

void HeaderReader::Apply(const HeaderRead& read, AppSettingsBlock& settings) {
    ApplyUnits(read, settings);
    ApplySerialNumber(read, settings);
}

int HeaderReader::SerialNumber(const HeaderRead& read) {
    // Returns 0 when the read failed or the header is the short form.
    return read.ok && read.header.longForm ? read.header.serialNumber : 0;
}
