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

    // A LAN server's name as "\\host" may hold it: a host name or IPv4 address of letters, digits, '-' and '.',
    // neither "." nor holding "..". Anything else could name a folder outside the share root.
    static bool validServerName(const QString& host);
    // A server's name as a user types it: four dotted numbers of 0 .. 255, or a host name of letter-digit-hyphen
    // labels (none starting or ending with a hyphen). Stricter than validServerName, which also takes what a stored
    // data folder may hold.
    static bool validHostName(const QString& name);

    // Native absolute or relative path from any of the book's forms; relative paths stay relative.
    // A "\\host\rest" form whose host is not a valid server name, or whose rest has a ".." segment, is refused:
    // it gives a path under /dev/null, which can neither exist nor be made, so that every use of it (and of any
    // name appended to it) fails instead of reaching outside the share root.
    static QString nativePath(const QString& windowsPath);

    // True for what nativePath gives for a refused form, and for any path built on it.
    static bool isRefused(const QString& path);

    // nativePath, with a relative result resolved against base.
    static QString resolve(const QString& base, const QString& windowsPath);

    // "quibrel.exe" -> "quibrel": programs have no extension here.
    static QString programName(const QString& windowsPath);

    // The folder with one trailing "/", so that file names append to it.
    static QString withSlash(QString folder);
};

} // namespace platform
