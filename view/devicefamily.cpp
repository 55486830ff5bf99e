/*
 * Chooses the firmware family for the configuration's family text from a small table, sets the
 * device link to that family and to the model's gun flag, and only then builds the family object.
 * It also holds the key matrix sends shared by the families, which write through each family's
 * writeKeyMatrix and call its hooks before and after the gun matrices.
 */
#include "view/devicefamily.h"

#include "device/hid_thread.h"
#include "device/linkfamily.h"
#include "view/family553.h"
#include "view/family560.h"

namespace {

// One table row: the family text, the link's entry for it and the factory that builds the family
// class.
struct FamilyRow
{
    const char *icType;
    const LinkFamily &link;
    std::unique_ptr<DeviceFamily> (*make)(Hid_Thread &link, const DeviceFamily::Model &model);
};

template <typename Family>
std::unique_ptr<DeviceFamily> makeFamily(Hid_Thread &link, const DeviceFamily::Model &model)
{
    return std::make_unique<Family>(link, model);
}

// One row per firmware family; the first is the one a text the table lacks gets.
const FamilyRow kFamilies[] = {
    {"553", linkfamily::f553, &makeFamily<Family553>},
    {"560", linkfamily::f560, &makeFamily<Family560>},
};

} // namespace

std::unique_ptr<DeviceFamily> DeviceFamily::make(const QString &icType, const Model &model, Hid_Thread &link)
{
    // Starts on the first row and keeps the last row whose text matches: "560" picks the second
    // row, while an unknown text such as "57" keeps "553".
    const FamilyRow *row = &kFamilies[0];
    for (const FamilyRow &candidate : kFamilies) {
        if (icType == QLatin1String(candidate.icType))
            row = &candidate;
    }
    link.setFamily(row->link);
    link.setGun(model.isGun);
    return row->make(link, model);
}

void DeviceFamily::sendKeyMatrices(const keymatrix::Block &stored, const std::function<keymatrix::Block()> &firmware,
                                   const std::array<uchar, keymatrix::kGunMatrices> &periods)
{
    keymatrix::Block matrix1 = keymatrix::translateMatrix(stored, keyMatrixFamily());
    // Without a gun function only matrix 1 goes out, and the firmware matrix is never requested.
    if (!keymatrix::hasGunEntry(matrix1)) {
        writeKeyMatrix(matrix1, 1);
        return;
    }
    keymatrix::GunMatrices guns = keymatrix::buildGunMatrices(matrix1, firmware(), keyMatrixFamily(), periods);
    // The hook runs before matrix 1 goes out, so a family can send its profile data ahead of all
    // the matrices.
    beforeGunMatrices(guns.profileMask);
    writeKeyMatrix(matrix1, 1);
    // guns.matrices[i] is written as matrix i + 2.
    for (int i = 0; i < keymatrix::kGunMatrices; ++i)
        writeKeyMatrix(guns.matrices[size_t(i)], i + 2);
    afterGunMatrices();
}

void DeviceFamily::resetGunMatrices(const keymatrix::Block &firmware)
{
    // A copy, because writeKeyMatrix takes a non-const block.
    keymatrix::Block block = firmware;
    for (int matrixNo = 2; matrixNo <= 4; ++matrixNo)
        writeKeyMatrix(block, matrixNo);
}
