#include "device/DeviceModelRecord.h"

// Values stand exactly as the phones and the picture files name them
// (blanks at the end and "glod" included).
const QVector<DeviceModelRecord> kDeviceModels = {
    {QStringLiteral("SAMSUNG"), QStringLiteral("Samsung GALAXY Note Edge"), QStringLiteral("SM-N9150"), QString(), QString(), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Samsung Galaxy Note 4"), QStringLiteral("N9100"), QStringLiteral("GALAXY_Note_4_black.png"), QStringLiteral("GALAXY_Note_4_white.png"), QString(), QStringLiteral("GALAXY_Note_4_glod.png"), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N9006"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N900"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N9002"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N9009"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N900V"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N900T"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N900A"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N900D"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N9005"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 3"), QStringLiteral("SM-N9008"), QStringLiteral("GALAXY_Note_3_black.png"), QStringLiteral("GALAXY_Note_3_white.png"), QStringLiteral("GALAXY_Note_3_pink.png"), QString(), QStringLiteral("GALAXY_Note_3_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 2"), QStringLiteral("GT-N7102"), QStringLiteral("GALAXY_Note_2_black.png"), QStringLiteral("GALAXY_Note_2_white.png"), QStringLiteral("GALAXY_Note_2_pink.png"), QStringLiteral("GALAXY_Note_2_glod.png"), QStringLiteral("GALAXY_Note_2_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Note 2"), QStringLiteral("GT-N7100"), QStringLiteral("GALAXY_Note_2_black.png"), QStringLiteral("GALAXY_Note_2_white.png"), QStringLiteral("GALAXY_Note_2_pink.png"), QStringLiteral("GALAXY_Note_2_glod.png"), QStringLiteral("GALAXY_Note_2_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Verizon Galaxy Note 2"), QStringLiteral("SCH-I605"), QStringLiteral("GALAXY_Note_2_black.png"), QStringLiteral("GALAXY_Note_2_white.png"), QStringLiteral("GALAXY_Note_2_pink.png"), QStringLiteral("GALAXY_Note_2_glod.png"), QStringLiteral("GALAXY_Note_2_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("T-Mobile Galaxy Note 2"), QStringLiteral("SGH-T889"), QStringLiteral("GALAXY_Note_2_black.png"), QStringLiteral("GALAXY_Note_2_white.png"), QStringLiteral("GALAXY_Note_2_pink.png"), QStringLiteral("GALAXY_Note_2_glod.png"), QStringLiteral("GALAXY_Note_2_red.png"), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Samsung GALAXY S5"), QStringLiteral("G9009D"), QStringLiteral("GALAXY_s5_black.png"), QStringLiteral("GALAXY_s5_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Samsung GALAXY S5 "), QStringLiteral("G9008V"), QStringLiteral("GALAXY_s5_black.png"), QStringLiteral("GALAXY_s5_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Samsung GALAXY S5"), QStringLiteral("G9008W"), QStringLiteral("GALAXY_s5_black.png"), QStringLiteral("GALAXY_s5_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Samsung GALAXY S5"), QStringLiteral("G9006V"), QStringLiteral("GALAXY_s5_black.png"), QStringLiteral("GALAXY_s5_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Samsung GALAXY S5"), QStringLiteral("G9009W"), QStringLiteral("GALAXY_s5_black.png"), QStringLiteral("GALAXY_s5_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Samsung GALAXY S5"), QStringLiteral("G9006W"), QStringLiteral("GALAXY_s5_black.png"), QStringLiteral("GALAXY_s5_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Galaxy S4 Verizon"), QStringLiteral("SCH-I545"), QStringLiteral("GALAXY_s4_black.png"), QStringLiteral("GALAXY_s4_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Galaxy S4 U.S. Cellular"), QStringLiteral("SCH-R970"), QStringLiteral("GALAXY_s4_black.png"), QStringLiteral("GALAXY_s4_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Galaxy S4 T-Mobile US"), QStringLiteral("SGH-M919"), QStringLiteral("GALAXY_s4_black.png"), QStringLiteral("GALAXY_s4_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Galaxy S4 Sprint"), QStringLiteral("SPH-L720"), QStringLiteral("GALAXY_s4_black.png"), QStringLiteral("GALAXY_s4_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Galaxy S4 China Mobile"), QStringLiteral("GT-I9508"), QStringLiteral("GALAXY_s4_black.png"), QStringLiteral("GALAXY_s4_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Galaxy S4 AT&T"), QStringLiteral("SGH-I337"), QStringLiteral("GALAXY_s4_black.png"), QStringLiteral("GALAXY_s4_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Galaxy S4"), QStringLiteral("GT-I9505"), QStringLiteral("GALAXY_s4_black.png"), QStringLiteral("GALAXY_s4_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SAMSUNG"), QStringLiteral("Galaxy S4"), QStringLiteral("GT-I9500"), QStringLiteral("GALAXY_s4_black.png"), QStringLiteral("GALAXY_s4_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("HTC"), QStringLiteral("HTC One M8 EYE"), QString(), QStringLiteral("HTC_Desire_EYE.png"), QString(), QString(), QString(), QString(), QString()},
    {QStringLiteral("HTC"), QStringLiteral("HTC One (E8)"), QString(), QStringLiteral("HTC_One(E8).png"), QString(), QString(), QString(), QString(), QString()},
    {QStringLiteral("HTC"), QStringLiteral("HTC One (M8)"), QStringLiteral("HTC M8w"), QStringLiteral("HTC_One(M8).png"), QString(), QString(), QString(), QString(), QString()},
    {QStringLiteral("HTC"), QStringLiteral("HTC One (M7)"), QString(), QStringLiteral("HTC_One(M7).png"), QString(), QString(), QString(), QString(), QString()},
    {QStringLiteral("HTC"), QStringLiteral("HTC One Remix"), QString(), QStringLiteral("HTC_One_remix.png"), QString(), QString(), QString(), QString(), QString()},
    {QStringLiteral("LGE"), QStringLiteral("LG G3"), QStringLiteral("LG-D857"), QStringLiteral("LG_G3_black.png"), QStringLiteral("LG_G3_white.png"), QString(), QStringLiteral("LG_G3_glod.png"), QString(), QString()},
    {QStringLiteral("LGE"), QStringLiteral("LG G3"), QStringLiteral("LG-D728 "), QStringLiteral("LG_G3_black.png"), QStringLiteral("LG_G3_white.png"), QString(), QStringLiteral("LG_G3_glod.png"), QString(), QString()},
    {QStringLiteral("LGE"), QStringLiteral("LG G3"), QStringLiteral("LG-D729"), QStringLiteral("LG_G3_black.png"), QStringLiteral("LG_G3_white.png"), QString(), QStringLiteral("LG_G3_glod.png"), QString(), QString()},
    {QStringLiteral("LGE"), QStringLiteral("LG G3"), QStringLiteral("LG-D858"), QStringLiteral("LG_G3_black.png"), QStringLiteral("LG_G3_white.png"), QString(), QStringLiteral("LG_G3_glod.png"), QString(), QString()},
    {QStringLiteral("LGE"), QStringLiteral("LG G3"), QStringLiteral("LG-D859 "), QStringLiteral("LG_G3_black.png"), QStringLiteral("LG_G3_white.png"), QString(), QStringLiteral("LG_G3_glod.png"), QString(), QString()},
    {QStringLiteral("LGE"), QStringLiteral("G2"), QStringLiteral("LG-D802"), QStringLiteral("LG_G2_black.png"), QStringLiteral("LG_G2_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("SONY"), QStringLiteral("Xperia Z3"), QStringLiteral("L55t"), QStringLiteral("Xperia_Z3_black.png"), QStringLiteral("Xperia_Z3_white.png"), QString(), QStringLiteral("Xperia_Z3_glod.png"), QString(), QString()},
    {QStringLiteral("SONY"), QStringLiteral("Xperia Z3"), QStringLiteral("L55u"), QStringLiteral("Xperia_Z3_black.png"), QStringLiteral("Xperia_Z3_white.png"), QString(), QStringLiteral("Xperia_Z3_glod.png"), QString(), QString()},
    {QStringLiteral("SONY"), QStringLiteral("Xperia Z2"), QStringLiteral("L50t"), QStringLiteral("Xperia_Z2_black.png"), QStringLiteral("Xperia_Z2_white.png"), QString(), QString(), QString(), QStringLiteral("Xperia_Z2_purple.png")},
    {QStringLiteral("SONY"), QStringLiteral("Xperia Z2"), QStringLiteral("L50u"), QStringLiteral("Xperia_Z2_black.png"), QStringLiteral("Xperia_Z2_white.png"), QString(), QString(), QString(), QStringLiteral("Xperia_Z2_purple.png")},
    {QStringLiteral("HUAWEI"), QStringLiteral("Ascend Mate 7"), QStringLiteral("Huawei MT7-TL10"), QStringLiteral("Ascend_Mate7_black.png"), QStringLiteral("Ascend_Mate7_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("HUAWEI"), QStringLiteral("Ascend Mate 7"), QStringLiteral("Huawei MT7-UL00"), QStringLiteral("Ascend_Mate7_black.png"), QStringLiteral("Ascend_Mate7_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("HUAWEI"), QStringLiteral("Ascend Mate 7"), QStringLiteral("Huawei MT7-CL00"), QStringLiteral("Ascend_Mate7_black.png"), QStringLiteral("Ascend_Mate7_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("HUAWEI"), QStringLiteral("Ascend Mate 7"), QStringLiteral("Huawei MT7-TL00"), QStringLiteral("Ascend_Mate7_black.png"), QStringLiteral("Ascend_Mate7_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("HUAWEI"), QStringLiteral("Ascend G7"), QString(), QStringLiteral("Ascend_G7_black.png"), QStringLiteral("Ascend_G7_white.png"), QStringLiteral("Ascend_G7_pink.png"), QString(), QString(), QString()},
    {QStringLiteral("HUAWEI"), QStringLiteral("Ascend G6 4G"), QString(), QStringLiteral("Ascend_G6_black.png"), QStringLiteral("Ascend_G6_white.png"), QString(), QString(), QString(), QString()},
    {QStringLiteral("HUAWEI"), QStringLiteral("Ascend G6"), QString(), QStringLiteral("Ascend_G6_black.png"), QStringLiteral("Ascend_G6_white.png"), QString(), QString(), QString(), QString()},
};

const DeviceModelRecord *DeviceModelRecord::find(const QString &maker, const QString &model)
{
    for (const DeviceModelRecord &r : kDeviceModels) {
        if (r.maker.compare(maker, Qt::CaseInsensitive) == 0 && r.model.compare(model, Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}
