// The picture decoding and pixel conversions both generations share: baseline and progressive
// JPEG through libjpeg into a 24-bit buffer on the SDRAM heap (at the reduction the
// generation's Media::jpegScale chooses), red and blue swapped, bilinear scaling and cropping.
#include <setjmp.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>
#include <jerror.h>

#include "runtime/files.h"
#include "runtime/image.h"
#include "runtime/media.h"
#include "runtime/media_result.h"
#include "runtime/sdram.h"

namespace {

using namespace media_result;

uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Reads exactly n bytes; false on a short read.
bool readAll(FILE** file, void* buffer, unsigned n) {
  int count = 0;
  return readFile(buffer, n, file, &count) == 0 && count == int(n);
}

// --- JPEG through libjpeg ---------------------------------------------------------------

struct JpegJob {
  // The library's callbacks receive only a pointer to this member; jobOf steps back from it to the
  // whole job.
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  jmp_buf jump;
  jpeg_source_mgr source;
  FILE* file;
  JOCTET input[4096];
  // Kept in the job and not in a local variable, so that the failure branch can still find and
  // free it after a jump.
  uint8_t* out;  // SDRAM buffer being filled
  JSAMPLE* row;  // one decoded row from the library
  bool noMemory;
};

JpegJob* jobOf(j_common_ptr info) {
  return reinterpret_cast<JpegJob*>(reinterpret_cast<char*>(info) - offsetof(JpegJob, info));
}

void jpegFail(j_common_ptr info) {
  JpegJob* job = jobOf(info);
  // Running out of memory is told apart from every other library error, which decodeJpeg reports
  // as a corrupted file.
  job->noMemory = info->err->msg_code == JERR_OUT_OF_MEMORY;
  // Libjpeg requires that its error handler does not return; the jump lands at the setjmp in
  // decodeJpeg, which cleans up.
  longjmp(job->jump, 1);
}

// Warnings and traces are not shown; a file that ends early fails in jpegFill.
void jpegMessage(j_common_ptr, int) {}

// Nothing to prepare: the job starts zeroed, so the buffer counts as empty and the first read
// calls jpegFill.
void jpegSourceInit(j_decompress_ptr) {}
void jpegSourceTerm(j_decompress_ptr) {}

boolean jpegFill(j_decompress_ptr info) {
  JpegJob* job = jobOf(reinterpret_cast<j_common_ptr>(info));
  int count = 0;
  // The status is ignored because the byte count decides: a short block is still used, and no
  // bytes at all is an error.
  readFile(job->input, sizeof job->input, &job->file, &count);
  if (count <= 0) ERREXIT(info, JERR_INPUT_EOF);  // a file that ends early is damaged
  job->source.next_input_byte = job->input;
  job->source.bytes_in_buffer = size_t(count);
  return TRUE;
}

void jpegSkip(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  JpegJob* job = jobOf(reinterpret_cast<j_common_ptr>(info));
  if (size_t(count) <= job->source.bytes_in_buffer) {
    job->source.next_input_byte += count;
    job->source.bytes_in_buffer -= size_t(count);
    return;
  }
  // The file already stands behind the buffered bytes, so only the rest is skipped by seeking.
  // With 1000 bytes buffered and 5000 to skip, the file moves on by 4000, and the emptied buffer
  // makes the library call jpegFill next.
  const long beyond = count - long(job->source.bytes_in_buffer);
  job->source.bytes_in_buffer = 0;
  job->source.next_input_byte = job->input;
  if (fSeek(fTell(&job->file) + beyond, &job->file) != 0) ERREXIT(info, JERR_INPUT_EOF);
}

// Decodes the open file into job->out; only plain data lives across the jump.
int decodeJpeg(JpegJob* job, bool thumbnail, uint32_t* width, uint32_t* height) {
  // The error handlers must be in place before the decompressor is created, since creation itself
  // can fail through them.
  job->info.err = jpeg_std_error(&job->error);
  job->error.error_exit = jpegFail;
  job->error.emit_message = jpegMessage;
  // Each failure below comes back here, whether raised by the library or by this function.
  // Destroying the decompressor also releases the row buffer, which lives in the library's pool.
  if (setjmp(job->jump)) {
    jpeg_destroy_decompress(&job->info);
    sdram_free(job->out);
    job->out = nullptr;
    return job->noMemory ? kNoMemory : kCorrupted;
  }
  jpeg_create_decompress(&job->info);
  // Libjpeg's own buffers stay within what the SDRAM could hold.
  job->info.mem->max_memory_to_use = kSdramSize;
  // The source is attached only after creation, because jpeg_create_decompress clears the info
  // structure.
  job->source.init_source = jpegSourceInit;
  job->source.fill_input_buffer = jpegFill;
  job->source.skip_input_data = jpegSkip;
  job->source.resync_to_restart = jpeg_resync_to_restart;
  job->source.term_source = jpegSourceTerm;
  job->info.src = &job->source;
  jpeg_read_header(&job->info, TRUE);

  const int k = MediaCodec::jpegScale(job->info.image_width, job->info.image_height, thumbnail);
  // The shift rounds down where libjpeg rounds up: at k = 1 a width of 1001 gives 500 here and 501
  // from the library. The surplus column or row is dropped while copying.
  uint32_t w = job->info.image_width >> k, h = job->info.image_height >> k;
  // A side of 5 reduced by 8 would become 0; at least one pixel is kept.
  if (!w) w = 1;
  if (!h) h = 1;
  job->info.scale_num = 1;
  job->info.scale_denom = 1u << k;
  // Rows come out as blue, green, red, the order MediaImage holds, so no swap is needed
  // afterwards.
  job->info.out_color_space = JCS_EXT_BGR;
  job->info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&job->info);
  // The copy below takes w pixels from each of h rows, so the library must deliver at least that
  // many, at three bytes each.
  if (job->info.output_components != 3 || job->info.output_width < w ||
      job->info.output_height < h)
    ERREXIT(&job->info, JERR_BAD_LENGTH);

  job->out = static_cast<uint8_t*>(sdram_malloc(size_t(w) * h * 3));
  if (!job->out) {
    job->noMemory = true;
    longjmp(job->jump, 1);
  }
  // The row has the library's full width, not w, because each scanline is written whole.
  job->row = static_cast<JSAMPLE*>((*job->info.mem->alloc_small)(
      reinterpret_cast<j_common_ptr>(&job->info), JPOOL_IMAGE, job->info.output_width * 3));
  while (job->info.output_scanline < job->info.output_height) {
    // Taken before the read, which advances output_scanline.
    const uint32_t line = job->info.output_scanline;
    JSAMPROW rows[1] = {job->row};
    if (jpeg_read_scanlines(&job->info, rows, 1) != 1) ERREXIT(&job->info, JERR_INPUT_EOF);
    // Surplus rows are still read though not stored, as jpeg_finish_decompress fails when
    // scanlines are left over.
    if (line < h) memcpy(job->out + size_t(line) * w * 3, job->row, size_t(w) * 3);
  }
  jpeg_finish_decompress(&job->info);
  jpeg_destroy_decompress(&job->info);
  *width = w;
  *height = h;
  return kOk;
}

}  // namespace

void MediaCodec::rgba2bgra(uint8_t* buffer, uint32_t width, uint32_t height) {
  const size_t count = size_t(width) * height;
  size_t i = 0;
  // Four pixels go per round and the second loop takes the remainder: of 10 pixels, 8 are done
  // here and 2 there. Green and alpha stay in place.
  for (; i + 4 <= count; i += 4) {
    uint8_t* p = buffer + i * 4;
    for (int n = 0; n < 16; n += 4) {
      const uint8_t t = p[n];
      p[n] = p[n + 2];
      p[n + 2] = t;
    }
  }
  for (; i < count; ++i) {
    uint8_t* p = buffer + i * 4;
    const uint8_t t = p[0];
    p[0] = p[2];
    p[2] = t;
  }
}

void MediaCodec::resizeBilinear(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int dstW,
                           int dstH, uint8_t depth) {
  if (!src || !dst || srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
  const int bpp = depth / 8;
  // The step divides by dstW, not dstW - 1: from 4 to 8 columns it is 0.375, and the last column
  // samples at 2.625, between source columns 2 and 3. A source one pixel wide gives step 0 and is
  // repeated.
  const float rx = float(srcW - 1) / float(dstW);
  const float ry = float(srcH - 1) / float(dstH);
  uint8_t* out = dst;
  for (int i = 0; i < dstH; ++i) {
    const float y = ry * float(i);
    const int y0 = int(y);
    const float fy = y - float(y0);
    const int y1 = y0 + 1 < srcH ? y0 + 1 : y0;  // a neighbour outside has weight 0
    for (int j = 0; j < dstW; ++j) {
      const float x = rx * float(j);
      const int x0 = int(x);
      const float fx = x - float(x0);
      const int x1 = x0 + 1 < srcW ? x0 + 1 : x0;
      // The four neighbours are upper left, upper right, lower left and lower right; shrinking
      // looks at no more than these, so pixels between samples are skipped.
      const uint8_t* a = src + (size_t(y0) * srcW + x0) * bpp;
      const uint8_t* b = src + (size_t(y0) * srcW + x1) * bpp;
      const uint8_t* c = src + (size_t(y1) * srcW + x0) * bpp;
      const uint8_t* d = src + (size_t(y1) * srcW + x1) * bpp;
      for (int n = 0; n < bpp; ++n) {
        // The weights add up to 1 and the cast cuts off the fraction: halfway between 10 and 21
        // gives 15.
        const float v = ((float(a[n]) * (1 - fx) * (1 - fy) + float(b[n]) * fx * (1 - fy)) +
                         float(c[n]) * fy * (1 - fx)) +
                        float(d[n]) * (fx * fy);
        *out++ = uint8_t(v);
      }
    }
  }
}

void MediaCodec::crop(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int x, int y, int w,
                 int h, uint8_t depth) {
  // A start exactly at the right or bottom edge passes here and then ends at the test for no rows
  // or columns.
  if (!src || !dst || x < 0 || y < 0 || x > srcW || y > srcH) return;
  const int bpp = depth / 8;
  const int rows = h < srcH - y ? h : srcH - y;
  const int columns = w < srcW - x ? w : srcW - x;
  if (rows <= 0 || columns <= 0) return;
  for (int r = 0; r < rows; ++r) {
    memcpy(dst, src + (size_t(y + r) * srcW + x) * bpp, size_t(columns) * bpp);
    dst += size_t(columns) * bpp;
  }
}

int MediaCodec::createJpgFromFile(uint8_t** pixels, uint32_t* width, uint32_t* height,
                             const char* path, bool thumbnail) {
  if (!pixels || !width || !height) return kIndex;
  *pixels = nullptr;
  FILE* file = nullptr;
  const int opened = openFileRead(path, &file);
  if (opened != 0) return opened;
  // The zeroed job gives a null output pointer and an empty input buffer, both of which the
  // decoding relies on.
  JpegJob* job = static_cast<JpegJob*>(calloc(1, sizeof(JpegJob)));
  if (!job) {
    closeFile(&file);
    return kNoMemory;
  }
  job->file = file;
  uint32_t w = 0, h = 0;
  const int rc = decodeJpeg(job, thumbnail, &w, &h);
  // The outputs are filled only on success; the caller then owns the pixels and releases them with
  // sdram_free.
  if (rc == kOk) {
    *pixels = job->out;
    *width = w;
    *height = h;
  }
  closeFile(&job->file);
  free(job);
  return rc;
}

// --- 1-bit BMP: at most the screen, as one block from the general heap (the Image record
// followed by its bits, freed with one free()) ----------------------------------------------------------------------------

int LoadBitmap(const char* path, Image** image) {
  if (!image) return kIndex;
  *image = nullptr;
  FILE* file = nullptr;
  if (openFileRead(path, &file) != 0) return kOpenError;
  // Closes the file on each return from here on, so the checks below can simply leave.
  struct Closer {
    FILE** f;
    ~Closer() { closeFile(f); }
  } closer{&file};

  uint8_t header[14];
  if (!readAll(&file, header, sizeof header) || header[0] != 'B' || header[1] != 'M')
    return kUnsupported;
  const uint32_t dataOffset = le32(header + 10);
  uint8_t info[40];
  if (!readAll(&file, info, sizeof info)) return kUnsupported;
  const uint32_t headerSize = le32(info);
  if (headerSize < 40) return kUnsupported;
  // Sides are read as unsigned, so a negative height, which marks a top-down BMP, becomes huge and
  // is refused by the limits below.
  const uint32_t width = le32(info + 4), height = le32(info + 8);
  const uint16_t bits = le16(info + 14);
  if (bits != 1 || width > uint32_t(gen::kScreenWidth) || height > uint32_t(gen::kScreenHeight) ||
      width * height > gen::kBitmapMaxPixels ||
      width % 8 != 0)
    return kIndex;

  // The palette follows the info header, whose length varies: with 40 bytes it starts at 54. The
  // sum is 64-bit because headerSize comes straight from the file.
  const uint64_t palette = 14ull + headerSize;
  if (palette > 0x7FFFFFFF || fSeek(long(palette), &file) != 0) return kOpenError;
  uint8_t first[4];
  int count = 0;
  readFile(first, 4, &file, &count);
  // When the first palette entry is black, the file's 0 bits are the black ones and every byte is
  // flipped: 0x0F becomes 0xF0. An entry that can't be read in full means no flipping.
  const bool invert = count == 4 && le32(first) == 0;
  if (fSeek(long(dataOffset), &file) != 0) return kOpenError;

  const uint32_t rowBytes = width / 8;
  // The zeroed allocation is what keeps rows blank when the file ends early.
  Image* picture = static_cast<Image*>(calloc(1, sizeof(Image) + rowBytes * height));
  if (!picture) return kNoMemory;
  uint8_t* bitsOut = reinterpret_cast<uint8_t*>(picture + 1);
  initBitmapImage(picture, bitsOut, uint16_t(width), uint16_t(height));

  // Rows are stored bottom-up and padded to 4 bytes. Rows missing at the end stay blank.
  const uint32_t padded = (rowBytes + 3) & ~3u;
  // Room for the widest accepted row and its padding, which is at most 3 bytes; a width of 40 has
  // 5 bytes padded to 8.
  uint8_t row[gen::kScreenWidth / 8 + 4];
  for (uint32_t r = 0; r < height; ++r) {
    if (!readAll(&file, row, padded)) break;
    // The first stored row is the lowest: with height 16, r = 0 goes to row 15. The padding is
    // read but not copied.
    uint8_t* out = bitsOut + (height - 1 - r) * rowBytes;
    for (uint32_t i = 0; i < rowBytes; ++i) out[i] = invert ? uint8_t(~row[i]) : row[i];
  }
  *image = picture;
  return kOk;
}
