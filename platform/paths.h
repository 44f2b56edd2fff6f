#pragma once
#include <QString>

namespace platform {

// The book keeps paths in their Windows form ("\\host\db\quibrel.mde", "D:\program", "db\cpt.exe").
// These functions turn them into paths of this machine.
class Paths {
public:
    // Root under which each LAN server's share is mounted ("\\host\x" -> <root>/host/x).
    // QUIBREL_SHARE_ROOT, else /mnt.
    static QString shareRoot();
    static void setShareRoot(const QString& folder);

    // Folder that stands for a Windows drive letter ("D:\program" -> <folder of D>/program).
    // QUIBREL_DRIVE_<L>, else QUIBREL_DRIVE_ROOT/<L>, else /media/<L>.
    static QString driveFolder(QChar letter);
    static void setDriveRoot(const QString& folder);

    // Native absolute or relative path from any of the original forms; relative paths stay relative.
    static QString nativePath(const QString& original);

    // nativePath, with a relative result resolved against base.
    static QString resolve(const QString& base, const QString& original);

    // "quibrel.exe" -> "quibrel": programs have no extension here.
    static QString programName(const QString& original);
};

} // namespace platform
