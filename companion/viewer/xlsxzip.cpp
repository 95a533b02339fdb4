// The Excel writer (libxlsxwriter) opens its archive with minizip's zipOpen(path, append).
// QuaZip, linked into the same program for transmitter backups, exports minizip's functions
// under the same names but takes a QIODevice where minizip takes a path, and the dynamic linker
// binds the Excel writer to QuaZip's: every Excel export crashed. The program's own zipOpen is
// found first; it opens the path with stdio callbacks through QuaZip's zipOpen3, and the
// writer's other zip calls (QuaZip's, with minizip's signatures) work on that handle.
#include <quazip/zip.h>

#include <stdio.h>

namespace {

voidpf ZCALLBACK xlsxzipOpen(voidpf, voidpf file, int mode)
{
    const char* how = nullptr;
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
        how = "rb";
    else if (mode & ZLIB_FILEFUNC_MODE_EXISTING)
        how = "r+b";
    else if (mode & ZLIB_FILEFUNC_MODE_CREATE)
        how = "wb";
    return how != nullptr && file != nullptr ? fopen(static_cast<const char*>(file), how) : nullptr;
}

uLong ZCALLBACK xlsxzipRead(voidpf, voidpf stream, void* buf, uLong size)
{
    return uLong(fread(buf, 1, size, static_cast<FILE*>(stream)));
}

uLong ZCALLBACK xlsxzipWrite(voidpf, voidpf stream, const void* buf, uLong size)
{
    return uLong(fwrite(buf, 1, size, static_cast<FILE*>(stream)));
}

ZPOS64_T ZCALLBACK xlsxzipTell(voidpf, voidpf stream)
{
    const off_t at = ftello(static_cast<FILE*>(stream));
    return at < 0 ? ZPOS64_T(-1) : ZPOS64_T(at);
}

int ZCALLBACK xlsxzipSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    int whence = SEEK_SET;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        whence = SEEK_CUR;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        whence = SEEK_END;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    return fseeko(static_cast<FILE*>(stream), off_t(offset), whence) == 0 ? 0 : -1;
}

int ZCALLBACK xlsxzipClose(voidpf, voidpf stream)
{
    return fclose(static_cast<FILE*>(stream)) == 0 ? 0 : -1;
}

int ZCALLBACK xlsxzipError(voidpf, voidpf stream)
{
    return ferror(static_cast<FILE*>(stream));
}

}  // namespace

extern "C" zipFile ZEXPORT zipOpen(voidpf file, int append)
{
    zlib_filefunc64_32_def functions = {};
    functions.zfile_func64.zopen64_file = xlsxzipOpen;
    functions.zfile_func64.zread_file = xlsxzipRead;
    functions.zfile_func64.zwrite_file = xlsxzipWrite;
    functions.zfile_func64.ztell64_file = xlsxzipTell;
    functions.zfile_func64.zseek64_file = xlsxzipSeek;
    functions.zfile_func64.zclose_file = xlsxzipClose;
    functions.zfile_func64.zerror_file = xlsxzipError;
    functions.zfile_func64.zfakeclose_file = xlsxzipClose;
    // Auto-close: zipClose closes the file, as minizip's zipOpen does.
    return zipOpen3(file, append, nullptr, &functions, ZIP_AUTO_CLOSE);
}
