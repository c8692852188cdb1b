/*
 * Defines InputTestTexts, which builds a language table from a fixed list of key and text pairs.
 * It walks the list twice. The first pass collects the keys, sizes the table by their count and
 * registers them. The second pass looks up each key's slot and stores its text there.
 */
#include "support/input_texts_fixture.h"

// English captions of the input pages and sheets, as the built-in table has
// them; tests compare whole lines against these.
TLanguageText InputTestTexts()
{
    // Key and text pairs, listed in byte order of their keys. The texts keep their exact spacing
    // and spelling, such as the double space in "DATA  format" and the trailing spaces, because
    // tests compare whole lines. The %s and %d placeholders stay unfilled.
    static const char* const kTexts[][2] = {
        {"CAPTIONPAGEALARMSET", "ALARM format settings %s"},
        {"CAPTIONPAGECLIPSET", "CLIP format settings %s"},
        {"CAPTIONPAGEDATASET", "DATA  format settings %s"},
        {"CAPTIONPAGESMSTEXT", "SMS texts %s"},
        {"CAPTIONPAGESMSTEXTEx4", "Input %d"},
        {"CP_DOPPARAM_CAPT", "Additional parameters of Input"},
        {"CP_DOPPARAM_WMVAL10", "Input/Output"},
        {"CP_DOPPARAM_WMVAL11", "24 Hour"},
        {"CP_DOPPARAM_WMVAL12", "Perimeter"},
        {"CP_DOPPARAM_WMVAL13", "Communicating"},
        {"CP_DOPPARAM_WMVAL14", "Arm/Disarm"},
        {"CP_DOPPARAM_WMVAL15", "Swinger (Amount):"},
        {"CP_DOPPARAM_WMVAL6", "Zone Type"},
        {"CP_DOPPARAM_WMVAL9", "Tone Warning"},
        {"LIST_CAPT_ENPOSTAN", "Confirmation of Arm"},
        {"LIST_CAPT_REPTYPE", "Report Type of Input "},
        {"LIST_CAPT_TIME", "Time Settings for Input "},
        {"LIST_REPORT_VAL1", "Phone Number"},
        {"LIST_TIME_VAL1", "Responce Time"},
        {"LIST_TIME_VAL2", "RestoreTime"},
        {"LIST_TIME_VAL3", "Lockout Time"},
        {"LIST_TIME_VAL4", "second"},
        {"PRINF_Z_PHONENUM", "Not Present"},
        {"REP_BLTAB1", "Output Number"},
        {"REP_BLTAB2", "Use of Output"},
        {"REP_BVAL4", "Used"},
        {"REP_BVAL5", "Not Used"},
        {"REP_CAPINSMSTEXT", "SMS Text"},
        {"REP_CAPOFCIDTAB", "DATA settings"},
        {"REP_CAPOFREPTAB", "End-user report"},
        {"REP_CAPOFTABBL", "Output Table of Input "},
        {"REP_CIDTAB1", "DATA parameter"},
        {"REP_CIDTAB2", "Parameter value"},
        {"REP_CIDVAL1", "Object"},
        {"REP_CIDVAL2", "Code"},
        {"REP_CIDVAL3", "Zone"},
        {"REP_CIDVAL4", "Partition"},
        {"REP_CIDVAL5", "Blocking Restore Report"},
        {"REP_REPTAB1", "Report number"},
        {"REP_REPTAB2", "Report type"},
        {"REP_REPTAB3", "Phone number"},
        {"REP_REPTAB4", "Mode"},
        {"REP_SIGNAL", "Signal : "},
        {"REP_SIGNAL1", "Normal closed contact, activation is contact opens"},
        {"REP_SIGNAL2", "Normal opened contact, activation is contact closes"},
        {"REP_SIGNAL3", "Input voltage +5VDC, activation is voltage falls down to 0 VDC "},
        {"REP_SIGNAL4", "Input voltage 0 VDC, activation is voltage rise up to +5VDC"},
        {"REP_SIGNAL5", "Line with EOL Resisters"},
        {"REP_TIME", "Timer settings :"},
        {"REP_TLOCKOUT", "Lockout     : %s second"},
        {"REP_TRESPONCE", "Responce : %s second"},
        {"REP_TRESTORE", "Restore     : %s second"},
        {"RER_REPVAL1", "Report "},
        {"SMS_REP_EVEN", "Event Message"},
        {"SMS_REP_PHON", "User Phone"},
        {"SMS_REP_REST", "Restore Message"},
        {"TREEINPUT", "Input "},
        {"TREEOUTPUT", "Exit "},
        {"TREESIGNAL", "Input signal "},
    };
    // All keys are gathered first, because the table gets its full key list before any text is
    // placed.
    QStringList keys;
    for (const auto& kv : kTexts)
        keys << QString::fromLatin1(kv[0]);
    // Sized by the key count, which is 59 for this list.
    TLanguageText t(int(keys.size()));
    t.setKeys(keys);
    // Each text goes to the slot slotOf reports for its key, not to its position in kTexts.
    for (const auto& kv : kTexts)
        t.set(t.slotOf(QString::fromLatin1(kv[0])), QString::fromLatin1(kv[1]));
    return t;
}
