/*
 * Turns the number of an alarm type into its display name. The lookup walks a constant table from
 * front to back and translates the English text of the first row with that number; a number
 * without a row gets a generic text that carries the number instead. Translation happens at each
 * call and no result is kept here, so a string a caller holds on to stays in the old language
 * after a language change until it is asked for again. Naming a further type takes one more row
 * and no change to the lookup.
 */
#include "AlarmSchemeCommon.h"

#include <QCoreApplication>

namespace {

// One row of the name table. Rows are grouped by subject and not sorted by number (34 is followed
// by 7), so a binary search would miss entries; the lookup has to scan. A number should stand in
// one row only: the scan stops at the first match, and a second row with the same number would
// never be reached.
struct AlarmName
{
    // The number callers pass in, compared for equality only. The numbers have gaps, such as 6 to
    // 10 or 187 to 189, so this is not an index into the table and a row's position means nothing.
    int type;
    // English source text, a string literal that lives as long as the program. It is also the key
    // by which a translation is found: QT_TRANSLATE_NOOP only marks it for Qt's extraction tool
    // and leaves the literal as it is. Rewording it here makes existing translations miss it, and
    // the English text is shown until they are updated.
    const char* name;
};

// Related types are kept together so that a family reads as one block.
const AlarmName kAlarmNames[] = {
    // Basic video and input events
    {1, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Motion Detection")},
    {2, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "External Alarm")},
    {3, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Video Tampering")},
    {4, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Scene Change")},
    {5, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Video Signal Exception")},
    {6, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Video Loss")},
    {10, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Camera Offline")},
    {21, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Audio Input Exception")},
    {22, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Audio Loss")},
    {24, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "PIR Alarm")},
    {29, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Snapshot Exception")},
    {30, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Recording Exception")},
    {34, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Stream Exception")},

    // Device events
    {7, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Network Disconnected")},
    {8, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Disk Error")},
    {12, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Disk Full")},
    {14, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "IP Conflict")},
    {28, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Illegal Access")},
    {31, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Device Offline")},
    {36, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Thermal Device Alarm")},

    // People flow and counting
    {101, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "People Count Exceeded")},
    {103, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Queue Too Long")},
    {105, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Crowd Density Exceeded")},
    {107, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Queue Waiting Time Exceeded")},
    {108, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Occupancy Limit Reached")},
    {109, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Entry Count Reached")},
    {110, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Exit Count Reached")},
    {113, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Walking Against Flow")},
    {116, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Dwell Time Exceeded")},
    {119, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Tailgating")},
    {120, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "People Count Below Minimum")},

    // Image quality
    {123, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Image Too Dark")},
    {124, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Image Too Bright")},
    {125, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Image Color Cast")},
    {128, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Image Out of Focus")},

    // Temperature
    {131, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "High Temperature")},
    {132, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Low Temperature")},
    {133, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Temperature Difference")},

    // Fire
    {141, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Fire Detection")},
    {142, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Smoke Detection")},

    // Workplace safety and behaviour
    {148, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "No Helmet")},
    {149, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "No Safety Vest")},
    {150, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "No Mask")},
    {151, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Phone Use Detected")},
    {152, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Smoking Detected")},
    {153, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Sleeping on Duty")},
    {154, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Leaving Post")},
    {155, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Fall Detected")},
    {156, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Fighting Detected")},
    {157, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Running Detected")},
    {158, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Climbing Detected")},
    {159, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Crowd Gathering")},
    {160, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Lying on Ground")},

    // Audio analytics
    {161, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Scream Detected")},
    {162, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Glass Break Detected")},
    {163, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Gunshot Detected")},
    {164, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Sound Level Rise")},
    {166, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Sound Level Drop")},
    {167, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Crying Detected")},

    // Traffic
    {168, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Wrong-Way Driving")},
    {169, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Illegal Lane Change")},
    {170, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Red Light Violation")},
    {171, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Speeding")},
    {172, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Traffic Congestion")},
    {173, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Pedestrian on Roadway")},
    {174, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Vehicle Stopped on Road")},
    {175, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Illegal U-Turn")},
    {176, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Emergency Lane Occupied")},
    {177, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Traffic Accident")},

    // Target detection and recognition
    {178, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Human Detection")},
    {179, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Vehicle Detection")},
    {180, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Non-Motor Vehicle Detection")},
    {181, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Animal Detection")},
    {182, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "License Plate Recognition")},
    {183, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Blocklisted Plate")},
    {184, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Allowlisted Plate")},
    {185, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Face Blocklist Match")},
    {186, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Face Allowlist Match")},
    {187, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Stranger Detected")},
    {189, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Unknown Plate")},

    // Perimeter and object analytics
    {302, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Line Crossing")},
    {303, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Intrusion")},
    {305, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Region Exiting")},
    {307, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Object Removal")},
    {309, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Parking Detection")},
    {311, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Fast Moving")},
    {326, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Abandoned Object")},
    {577, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Loitering")},
    {578, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Line Crossing Count")},
    {665, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Region Entrance")},
    {893, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Thrown Object")},

    // Faces
    {1001, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Face Detection")},
    {1002, QT_TRANSLATE_NOOP("AlarmSchemeCommon", "Face Recognition")},
};

} // namespace

// Gives a text for every number, never an empty string, so callers need no check of their own: 302
// gives "Line Crossing", while 9, which has no row, gives "Alarm 9", and -1 gives "Alarm -1".
// These are the English texts; an installed translation replaces them.
QString AlarmSchemeCommon::GetAlarmNameByType(int iAlarmType, bool bFlag, int iParam)
{
    // The flag and the parameter below have no influence on the name: type 302 gives the same text
    // whatever is passed for them. The macros only keep the compiler from warning about unused
    // parameters.
    Q_UNUSED(bFlag);
    Q_UNUSED(iParam);
    // By reference, so no row is copied. The table is short enough that a scan from the front for
    // each call is cheap.
    for (const AlarmName& entry : kAlarmNames) {
        // The context given to translate must be the same "AlarmSchemeCommon" that the rows are
        // marked with; with another one the lookup finds no translation and returns the English
        // text.
        if (entry.type == iAlarmType)
            return QCoreApplication::translate("AlarmSchemeCommon", entry.name);
    }
    // The number is filled in after the translation, so one translated pattern serves all unknown
    // types and a translator can move %1 within the sentence. Filling it in first would need a
    // separate translation for each number.
    return QCoreApplication::translate("AlarmSchemeCommon", "Alarm %1").arg(iAlarmType);
}
