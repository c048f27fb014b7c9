/*
 * Builds each user-facing message of the device operations from fixed literals. Literals holding
 * non-ASCII letters go through FromUTF8 so they are decoded as UTF-8, while plain ASCII literals
 * convert directly. Only a few texts take an argument: the logger's error code, a message plus the
 * no-access flag, or a file count.
 */
#include "device/operations/DeviceTexts.h"

namespace DeviceTexts {

wxString UsbError(unsigned char errorCode) {
    // Only zero versus nonzero matters: any nonzero code gives the same text.
    return errorCode != 0 ? "Accesare Cod Eroare" : "Conexiune USB esuata";
}

wxString UsbNoAccess() {
    return wxString::FromUTF8("Dispozitivul Dextrel este conectat, dar nu aveti drept de acces "
                              "la el: regula udev a pachetului (70-dextrel-vendrix.rules) vi-l "
                              "acorda.");
}

wxString WithAccessHint(const wxString& message, bool noAccess) {
    // The access hint goes on its own line under the message and is left out when noAccess is
    // false.
    return noAccess ? message + "\n" + UsbNoAccess() : message;
}

wxString LiveHeaderFailed() {
    return "Conexiunea USB nu poate fi detectata: Reintroduceti cablul USB";
}

wxString LiveLoggingOnFailed() {
    // The number shown is always 0.
    return wxString::Format("Comunicare USB nereusita: %d SetareJurnal Esuata: Restartare totala",
                            0);
}

wxString LiveConnectionLost() {
    return "USB Connection Lost: STOP operation immediately and Restart Flowmeter AND software";
}

wxString LiveLoggingOffFailed() {
    return wxString::FromUTF8(
        "Eroare USB: SetareJurnal Esuata: Închideti Flowmeter si restartati programul.");
}

wxString DownloadProgressTitle() {
    return wxString::FromUTF8("Se încarca...");
}

wxString DownloadProgressMessage(int fileCount) {
    // The file count fills the %d in the middle of the sentence.
    return wxString::Format(
        wxString::FromUTF8("Se încarca fisierele %d din memoria Dextrel. Va rugam asteptati... "),
        fileCount);
}

wxString DownloadDamagedMemory() {
    return "Memoria dispozitivului Dextrel este deteriorata: lista fisierelor nu poate fi citita";
}

wxString DownloadUnsavedQuestion() {
    return wxString::FromUTF8("Doriti sa salvati datele înainte de descarcare?");
}

wxString DownloadUnsavedCaption() {
    return wxString::FromUTF8("Înainte de descarcare");
}

wxString DownloadSaveQuestion() {
    return wxString::FromUTF8("Salvati fisierul în drive-ul computerului?");
}

wxString DownloadSaveCaption() {
    return "Salvati modificarile?";
}

wxString ClearQuestion() {
    return "Selectati OK pentru a sterge toate datele de pe dispozitivul Dextrel-2";
}

wxString ClearCaption() {
    return "Atentie: stergerea datelor";
}

} // namespace DeviceTexts
