#include "base/units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "base/fixed_text.h"

namespace orva {
namespace {

namespace fs = std::filesystem;

// errno of the last failed call, never 0 (a status of 0 would read as success).
int last_errno() { return errno != 0 ? errno : EIO; }

std::string absolute_name(std::string_view name) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(std::string(name)), ec);
  if (ec) return std::string(name);
  return p.lexically_normal().string();
}

std::string scratch_directory() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && *tmp != '\0') return tmp;
  return "/tmp";
}

// Writes (or reads) the pieces as one run of bytes from `offset`, as many pieces per call as the
// system takes; a partial transfer goes on from where it stopped. Writing, `zeros` zero bytes
// follow the pieces in the same run. A short file, reading, gives `short_status`.
template <bool kWrite, class P>
int transfer_pieces(int fd, std::span<const P> pieces, off_t offset, int short_status,
                    std::size_t zeros = 0) {
  constexpr std::size_t kMaxPieces = 1024;  // IOV_MAX of Linux
  static constexpr std::array<char, 4096> kZeros{};
  std::array<iovec, kMaxPieces> iov{};
  std::size_t held = 0;  // pieces in iov
  std::size_t next = 0;  // first piece not yet in iov
  for (;;) {
    for (; next < pieces.size() && held < kMaxPieces; ++next) {
      if (pieces[next].nbytes == 0) continue;
      iov.at(held++) = {const_cast<void*>(static_cast<const void*>(pieces[next].data)),
                        pieces[next].nbytes};
    }
    for (; kWrite && next == pieces.size() && zeros > 0 && held < kMaxPieces;) {
      const std::size_t n = std::min(zeros, kZeros.size());
      iov.at(held++) = {const_cast<char*>(kZeros.data()), n};
      zeros -= n;
    }
    if (held == 0) return 0;
    ssize_t done = 0;
    if constexpr (kWrite) {
      done = pwritev(fd, iov.data(), static_cast<int>(held), offset);
    } else {
      done = preadv(fd, iov.data(), static_cast<int>(held), offset);
    }
    if (done < 0) {
      if (errno == EINTR) continue;
      return last_errno();
    }
    if (done == 0) return kWrite ? EIO : short_status;
    offset += done;
    // Drop the pieces done; the one partly done keeps its rest.
    auto left = static_cast<std::size_t>(done);
    std::size_t k = 0;
    while (k < held && left >= iov.at(k).iov_len) left -= iov.at(k++).iov_len;
    std::copy(iov.begin() + static_cast<std::ptrdiff_t>(k),
              iov.begin() + static_cast<std::ptrdiff_t>(held), iov.begin());
    held -= k;
    if (left > 0) {
      iov.front().iov_base = static_cast<char*>(iov.front().iov_base) + left;
      iov.front().iov_len -= left;
    }
  }
}

// Reads exactly n bytes; a short file gives `short_status`.
int read_all(int fd, char* data, std::size_t n, off_t offset, int short_status) {
  while (n > 0) {
    const ssize_t r = pread(fd, data, n, offset);
    if (r < 0) {
      if (errno == EINTR) continue;
      return last_errno();
    }
    if (r == 0) return short_status;
    data += r;
    n -= static_cast<std::size_t>(r);
    offset += r;
  }
  return 0;
}

}  // namespace

// One connected file. The descriptor is owned here; sequential files get a stdio stream on a
// duplicate of it for buffered line and byte transfer, direct files use positioned reads and
// writes on the descriptor itself.
class UnitFile {
 public:
  UnitFile() = default;
  UnitFile(const UnitFile&) = delete;
  UnitFile& operator=(const UnitFile&) = delete;
  ~UnitFile() { (void)close_handles(); }

  // Opens a new connection. Returns 0 or an I/O status.
  int open(std::string_view name, const OpenOptions& options) {
    options_ = options;
    scratch_ = options.status == FileStatus::Scratch;
    const bool read_only = options.action == FileAction::Read && !scratch_;
    int flags = O_CLOEXEC | (read_only ? O_RDONLY : O_RDWR);
    std::string path;
    if (scratch_) {
      std::string templ = scratch_directory() + "/orva-scratch-XXXXXX";
      fd_ = mkostemp(templ.data(), O_CLOEXEC);
      if (fd_ < 0) return last_errno();
      // Unlinked at once: the file disappears with the descriptor, even after a crash.
      unlink(templ.c_str());
    } else {
      path = std::string(name);
      switch (options.status) {
        case FileStatus::Old:
          break;
        case FileStatus::New:
          flags |= O_CREAT | O_EXCL;
          break;
        default:
          // A file opened only for reading is never created.
          if (!read_only) flags |= O_CREAT;
          break;
      }
      do {
        fd_ = ::open(path.c_str(), flags, 0666);
      } while (fd_ < 0 && errno == EINTR);
      if (fd_ < 0) return last_errno();
      name_ = absolute_name(path);
    }
    struct stat st {};
    if (fstat(fd_, &st) != 0) return last_errno();
    if (S_ISDIR(st.st_mode)) return EISDIR;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    size_ = st.st_size;
    return attach(0);
  }

  // Re-open in place with new settings, keeping the position of a sequential file.
  int reopen(const OpenOptions& options) {
    off_t pos = 0;
    if (fp_ != nullptr) {
      if (std::fflush(fp_) != 0) return last_errno();
      pos = ftello(fp_);
      if (pos < 0) pos = 0;
    }
    const bool want_write = options.action == FileAction::ReadWrite || scratch_;
    if (want_write && !writable_) {
      // Through /proc so that the very file is re-opened even if it was renamed meanwhile.
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      int nfd = ::open(self.c_str(), O_RDWR | O_CLOEXEC);
      if (nfd < 0) return last_errno();
      if (fp_ != nullptr) std::fclose(fp_);
      fp_ = nullptr;
      ::close(fd_);
      fd_ = nfd;
    } else if (fp_ != nullptr) {
      std::fclose(fp_);
      fp_ = nullptr;
    }
    const bool was_sequential = options_.access == FileAccess::Sequential;
    options_ = options;
    if (scratch_) options_.status = FileStatus::Scratch;
    if (!was_sequential || options.access != FileAccess::Sequential) {
      pos = 0;
      starts_.clear();
    }
    struct stat st {};
    if (fstat(fd_, &st) == 0) size_ = st.st_size;
    return attach(pos);
  }

  int close_file(bool delete_file) {
    int status = close_handles();
    if ((delete_file || scratch_) && !name_.empty()) {
      if (unlink(name_.c_str()) != 0 && status == 0) status = last_errno();
    }
    return status;
  }

  bool same_file(std::string_view name, const OpenOptions& options) const {
    if (scratch_ || options.status == FileStatus::Scratch) {
      return scratch_ && options.status == FileStatus::Scratch;
    }
    struct stat st {};
    if (::stat(std::string(name).c_str(), &st) == 0) {
      return st.st_dev == dev_ && st.st_ino == ino_;
    }
    return absolute_name(name) == name_;
  }

  bool is_file(const struct stat& st) const {
    return !scratch_ && st.st_dev == dev_ && st.st_ino == ino_;
  }

  const std::string& name() const { return name_; }
  bool scratch() const { return scratch_; }
  const OpenOptions& options() const { return options_; }

  int write_line(std::string_view line, bool line_end) {
    if (int s = check(FileAccess::Sequential, FileForm::Formatted, true); s != 0) return s;
    if (int s = prepare_write(); s != 0) return s;
    if (!line.empty() && std::fwrite(line.data(), 1, line.size(), fp_) != line.size()) {
      return last_errno();
    }
    if (line_end && std::fputc('\n', fp_) == EOF) return last_errno();
    if (!line_end && std::fflush(fp_) != 0) return last_errno();
    return 0;
  }

  int read_line(std::string& line) {
    if (int s = check(FileAccess::Sequential, FileForm::Formatted, false); s != 0) return s;
    prepare_read();
    char* buf = nullptr;
    std::size_t cap = 0;
    errno = 0;
    const ssize_t n = getline(&buf, &cap, fp_);
    if (n < 0) {
      std::free(buf);
      if (std::ferror(fp_)) {
        const int e = last_errno();
        std::clearerr(fp_);
        return e;
      }
      std::clearerr(fp_);
      after_eof_ = true;
      return kIoEnd;
    }
    std::size_t len = static_cast<std::size_t>(n);
    if (len > 0 && buf[len - 1] == '\n') --len;
    if (len > 0 && buf[len - 1] == '\r') --len;
    line.assign(buf, len);
    std::free(buf);
    return 0;
  }

  int write_bytes(const void* data, std::size_t nbytes) {
    if (int s = check(FileAccess::Sequential, FileForm::Unformatted, true); s != 0) return s;
    if (int s = prepare_write(); s != 0) return s;
    const off_t start = ftello(fp_);
    while (!starts_.empty() && starts_.back() >= start) starts_.pop_back();
    starts_.push_back(start);
    if (nbytes > 0 && std::fwrite(data, 1, nbytes, fp_) != nbytes) return last_errno();
    return 0;
  }

  int read_bytes(void* data, std::size_t nbytes) {
    if (int s = check(FileAccess::Sequential, FileForm::Unformatted, false); s != 0) return s;
    prepare_read();
    const off_t start = ftello(fp_);
    const std::size_t got = nbytes > 0 ? std::fread(data, 1, nbytes, fp_) : 0;
    if (got < nbytes) {
      if (std::ferror(fp_)) {
        const int e = last_errno();
        std::clearerr(fp_);
        return e;
      }
      std::clearerr(fp_);
      after_eof_ = true;
      return kIoEnd;
    }
    starts_.push_back(start);
    return 0;
  }

  int backspace() {
    if (options_.access != FileAccess::Sequential) return kIoErrWrongAccess;
    if (after_eof_) {
      // Back over the end of the file: the position stays at the end, ready to append.
      after_eof_ = false;
      return 0;
    }
    if (std::fflush(fp_) != 0) return last_errno();
    const off_t pos = ftello(fp_);
    if (pos < 0) return last_errno();
    off_t target = 0;
    if (options_.form == FileForm::Unformatted) {
      if (!starts_.empty()) {
        target = starts_.back();
        starts_.pop_back();
      } else if (pos > 0) {
        return kIoErrWrongAccess;  // record boundaries unknown
      }
    } else if (pos > 0) {
      int s = previous_line_start(pos, target);
      if (s != 0) return s;
    }
    return seek(target);
  }

  int rewind() {
    if (options_.access != FileAccess::Sequential) return 0;
    if (std::fflush(fp_) != 0) return last_errno();
    starts_.clear();
    return seek(0);
  }

  int flush() {
    if (fp_ != nullptr && std::fflush(fp_) != 0) return last_errno();
    return 0;
  }

  int written_text(std::int64_t from, std::size_t most, std::string& text, std::int64_t& size) {
    text.clear();
    if (options_.form != FileForm::Formatted) return kIoErrWrongAccess;
    if (int s = flush(); s != 0) return s;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return last_errno();
    size = st.st_size;
    if (from < 0 || from >= size) return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(
        size - from, static_cast<std::int64_t>(most)));
    text.resize(n);
    const int s = read_all(fd_, text.data(), n, static_cast<off_t>(from), kIoEnd);
    if (s != 0) text.clear();
    return s;
  }

  int write_record(std::int32_t record, const void* data, std::size_t nbytes) {
    if (int s = check_record(record, nbytes, true); s != 0) return s;
    const std::array<UnitTable::ConstPiece, 1> piece = {{{data, nbytes}}};
    return write_records(record, std::span<const UnitTable::ConstPiece>(piece), 1);
  }

  template <class P>
  int transfer_run(std::int32_t record, std::int32_t record_bytes, std::span<const P> pieces,
                   bool write) {
    if (int s = check_record(record, 0, write); s != 0) return s;
    const off_t recl = options_.record_length;
    if (recl != record_bytes) return kIoErrRecordLength;
    const off_t offset = recl * (record - 1);
    if (!write) return transfer_pieces<false>(fd_, pieces, offset, kIoErrNoRecord);
    return write_records(record, pieces);
  }

  int read_record(std::int32_t record, void* data, std::size_t nbytes) {
    if (int s = check_record(record, nbytes, false); s != 0) return s;
    const off_t offset = static_cast<off_t>(options_.record_length) * (record - 1);
    return read_all(fd_, static_cast<char*>(data), nbytes, offset, kIoErrNoRecord);
  }

  int read_stream(std::int64_t pos, void* data, std::size_t nbytes) {
    if (options_.access != FileAccess::Stream) return kIoErrWrongAccess;
    if (pos < 1) return kIoErrBadRecord;
    std::int64_t end = 0;
    if (__builtin_add_overflow(pos - 1, static_cast<std::int64_t>(nbytes), &end)) return kIoEnd;
    if (int s =
            read_all(fd_, static_cast<char*>(data), nbytes, static_cast<off_t>(pos - 1), kIoEnd);
        s != 0) {
      return s;
    }
    stream_next_ = end + 1;
    return 0;
  }
  std::int64_t stream_next() const { return stream_next_; }
  int stream_size(std::int64_t& nbytes) const {
    if (options_.access != FileAccess::Stream) return kIoErrWrongAccess;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return last_errno();
    nbytes = static_cast<std::int64_t>(st.st_size);
    return 0;
  }

 private:
  int attach(off_t pos) {
    writable_ = (fcntl(fd_, F_GETFL) & O_ACCMODE) == O_RDWR;
    at_end_ = false;
    after_eof_ = false;
    last_ = LastOp::None;
    stream_next_ = 1;
    if (options_.access == FileAccess::Stream) return 0;
    if (options_.access == FileAccess::Direct) {
      if (options_.record_length <= 0) return kIoErrRecordLength;
      return 0;
    }
    const int dup_fd = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (dup_fd < 0) return last_errno();
    fp_ = fdopen(dup_fd, writable_ ? "r+" : "r");
    if (fp_ == nullptr) {
      const int e = last_errno();
      ::close(dup_fd);
      return e;
    }
    if (pos != 0 && fseeko(fp_, pos, SEEK_SET) != 0) return last_errno();
    return 0;
  }

  int close_handles() {
    int status = 0;
    if (fp_ != nullptr) {
      if (std::fclose(fp_) != 0) status = last_errno();
      fp_ = nullptr;
    }
    if (fd_ >= 0) {
      if (::close(fd_) != 0 && status == 0) status = last_errno();
      fd_ = -1;
    }
    return status;
  }

  int check(FileAccess access, FileForm form, bool write) const {
    if (options_.access != access || options_.form != form) return kIoErrWrongAccess;
    if (write && !writable_) return kIoErrReadOnly;
    if (write && options_.action == FileAction::Read && !scratch_) return kIoErrReadOnly;
    return 0;
  }

  // The pieces from the start of `record` on (at least `least` records). The records written are
  // whole at once, so that they can be read back in full: a new last record is completed with
  // zeros (in the same transfer when the file ends where the pieces end or before), an old one
  // keeps the rest.
  template <class P>
  int write_records(std::int32_t record, std::span<const P> pieces, off_t least = 0) {
    const off_t recl = options_.record_length;
    const off_t offset = recl * (record - 1);
    off_t nbytes = 0;
    for (const P& p : pieces) nbytes += static_cast<off_t>(p.nbytes);
    const off_t end = offset + std::max(least, (nbytes + recl - 1) / recl) * recl;
    const bool padded = nbytes > 0 && size_ <= offset + nbytes;
    const auto zeros = static_cast<std::size_t>(padded ? end - (offset + nbytes) : 0);
    if (int s = transfer_pieces<true>(fd_, pieces, offset, 0, zeros); s != 0) return s;
    if (padded) {
      size_ = std::max(size_, end);
    } else if (size_ < end) {
      if (ftruncate(fd_, end) != 0) return last_errno();
      size_ = end;
    }
    return 0;
  }

  int check_record(std::int32_t record, std::size_t nbytes, bool write) const {
    if (options_.access != FileAccess::Direct) return kIoErrWrongAccess;
    if (write && (!writable_ || (options_.action == FileAction::Read && !scratch_))) {
      return kIoErrReadOnly;
    }
    if (record < 1) return kIoErrBadRecord;
    if (nbytes > static_cast<std::size_t>(options_.record_length)) return kIoErrRecordLength;
    return 0;
  }

  // A sequential write makes the record written the last one of the file, as a sequential
  // file is defined: whatever followed the position is dropped before the first write there.
  int prepare_write() {
    if (last_ == LastOp::Read) {
      if (fseeko(fp_, 0, SEEK_CUR) != 0) return last_errno();
    }
    last_ = LastOp::Write;
    after_eof_ = false;
    if (at_end_) return 0;
    if (std::fflush(fp_) != 0) return last_errno();
    const off_t pos = ftello(fp_);
    if (pos < 0) return last_errno();
    struct stat st {};
    if (fstat(fd_, &st) != 0) return last_errno();
    if (st.st_size > pos && ftruncate(fd_, pos) != 0) return last_errno();
    if (options_.form == FileForm::Formatted && pos > 0) {
      // A last line without its line end gets one before anything is appended to it.
      char c = '\n';
      if (int s = read_all(fd_, &c, 1, pos - 1, 0); s != 0) return s;
      if (c != '\n' && std::fputc('\n', fp_) == EOF) return last_errno();
    }
    at_end_ = true;
    return 0;
  }

  void prepare_read() {
    if (last_ == LastOp::Write) {
      std::fflush(fp_);
      (void)fseeko(fp_, 0, SEEK_CUR);
    }
    last_ = LastOp::Read;
  }

  int seek(off_t pos) {
    if (fseeko(fp_, pos, SEEK_SET) != 0) return last_errno();
    at_end_ = false;
    after_eof_ = false;
    last_ = LastOp::None;
    return 0;
  }

  // Start of the line that ends just before `pos` (pos > 0): after the last line end that lies
  // before pos - 1, or 0.
  int previous_line_start(off_t pos, off_t& start) const {
    std::array<char, 4096> buf{};
    off_t end = pos - 1;  // bytes [0, end) are searched
    while (end > 0) {
      const off_t begin = std::max<off_t>(0, end - static_cast<off_t>(buf.size()));
      const std::size_t n = static_cast<std::size_t>(end - begin);
      if (int s = read_all(fd_, buf.data(), n, begin, EIO); s != 0) return s;
      for (std::size_t i = n; i > 0; --i) {
        if (buf[i - 1] == '\n') {
          start = begin + static_cast<off_t>(i);
          return 0;
        }
      }
      end = begin;
    }
    start = 0;
    return 0;
  }

  enum class LastOp { None, Read, Write };

  OpenOptions options_;
  std::string name_;
  bool scratch_ = false;
  int fd_ = -1;
  std::FILE* fp_ = nullptr;
  bool writable_ = false;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  off_t size_ = 0;          // direct files: size as known from the writes made through this unit
  bool at_end_ = false;     // the position is the end of the file (no truncation needed)
  bool after_eof_ = false;  // the last read hit the end of the file
  LastOp last_ = LastOp::None;
  std::vector<off_t> starts_;  // unformatted sequential: start of each record before the position
  std::int64_t stream_next_ = 1;  // stream files: 1-based position of the next byte
};

struct UnitTable::Impl {
  std::map<std::int32_t, std::unique_ptr<UnitFile>> files;
  std::vector<WriteFailure> failures;
  std::size_t reported = 0;  // failures handed out so far

  // Keeps a failure of the system (an errno value) on a write, flush or close of `file`; the
  // statuses of this layer's own checks are the caller's to handle.
  int note(const UnitFile& file, int status) {
    if (status <= 0 || status >= kIoErrNotConnected) return status;
    const std::string name = file.scratch() ? std::string("a scratch file") : file.name();
    for (const WriteFailure& f : failures) {
      if (f.name == name) return status;
    }
    failures.push_back({name, status});
    return status;
  }

  std::istream* in = &std::cin;
  std::ostream* out = &std::cout;
  bool stream_is_terminal = true;  // a stream given for unit 5 stands for a terminal

  UnitFile* find(std::int32_t unit) {
    auto it = files.find(unit);
    return it == files.end() ? nullptr : it->second.get();
  }

  static bool console(std::int32_t unit) { return unit == kConsoleInput || unit == kConsoleOutput; }

  // The last lines written to the console (what a program already said there).
  std::deque<std::string> shown;
  std::string partial;

  int console_write(std::string_view text, bool line_end) {
    partial.append(text);
    if (line_end) {
      shown.emplace_back(rtrim(partial));
      partial.clear();
      if (shown.size() > 64) shown.pop_front();
    }
    out->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (line_end) out->put('\n');
    // Every line as it is written: a screen redirected to a file keeps what a run printed
    // before it was stopped (the programs print little).
    out->flush();
    if (!out->good()) {
      out->clear();
      return EIO;
    }
    return 0;
  }

  int console_read(std::string& line) {
    out->flush();  // a prompt written before stands on the screen before the read waits
    if (!std::getline(*in, line)) {
      // Cleared so that a terminal can be read again after an end-of-file key.
      const bool bad = in->bad();
      in->clear();
      // std::cin keeps reading through stdin, whose own end-of-file mark must go too.
      if (in == &std::cin) std::clearerr(stdin);
      return bad ? EIO : kIoEnd;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return 0;
  }

  // The file of a formatted write, connecting "fort.<unit>" when the unit is free.
  int file_for_write(std::int32_t unit, UnitFile*& file) {
    file = find(unit);
    if (file != nullptr) return 0;
    auto f = std::make_unique<UnitFile>();
    if (int s = f->open("fort." + std::to_string(unit), OpenOptions{}); s != 0) return s;
    file = f.get();
    files[unit] = std::move(f);
    return 0;
  }
};

UnitTable& UnitTable::instance() {
  static UnitTable table;
  return table;
}

UnitTable::UnitTable() : impl_(new Impl) {}

UnitTable::~UnitTable() {
  // The console stream of a test may be gone by now; std::cout is not.
  for (auto& [unit, file] : impl_->files) (void)file->flush();
  std::cout.flush();
  delete impl_;
}

int UnitTable::open(std::int32_t unit, std::string_view name, const OpenOptions& options) {
  if (unit <= 0) return kIoErrBadUnit;
  const bool scratch = options.status == FileStatus::Scratch;
  if (!scratch && name.empty()) return kIoErrNoName;
  if (!scratch && has_control_character(name)) return kIoErrBadName;
  if (options.access == FileAccess::Direct && options.record_length <= 0) {
    return kIoErrRecordLength;
  }
  // Stream files are only read: neither a scratch file nor one opened for writing.
  if (options.access == FileAccess::Stream && (scratch || options.action != FileAction::Read)) {
    return kIoErrWrongAccess;
  }
  if (UnitFile* file = impl_->find(unit)) {
    if (file->same_file(name, options)) return file->reopen(options);
    const std::string shown = file->scratch() ? std::string("a scratch file") : file->name();
    const std::string wanted = scratch ? std::string("a scratch file") : absolute_name(name);
    std::fprintf(stderr, " *** UNIT %d IS CONNECTED TO %s; OPENING IT ON %s IS REFUSED\n",
                 static_cast<int>(unit), shown.c_str(), wanted.c_str());
    return kIoErrOtherFile;
  }
  if (!scratch) {
    // Two units on one file would each buffer their own view of it.
    if (const std::int32_t other = unit_of(name); other != 0) {
      std::fprintf(stderr,
                   " *** FILE %s IS CONNECTED TO UNIT %d; OPENING IT ON UNIT %d IS REFUSED\n",
                   absolute_name(name).c_str(), static_cast<int>(other), static_cast<int>(unit));
      return kIoErrFileInUse;
    }
  }
  auto file = std::make_unique<UnitFile>();
  if (int s = file->open(name, options); s != 0) return s;
  impl_->files[unit] = std::move(file);
  return 0;
}

int UnitTable::close(std::int32_t unit, bool delete_file) {
  if (unit <= 0) return kIoErrBadUnit;
  auto it = impl_->files.find(unit);
  if (it == impl_->files.end()) return 0;
  // A file removed on closing was not meant to be kept: its lost bytes are nobody's loss.
  const int closed = it->second->close_file(delete_file);
  const int status = delete_file ? closed : impl_->note(*it->second, closed);
  impl_->files.erase(it);
  return status;
}

bool UnitTable::connected(std::int32_t unit) const {
  return impl_->find(unit) != nullptr || Impl::console(unit);
}

UnitInquiry UnitTable::inquire(std::int32_t unit) const {
  UnitInquiry q;
  if (const UnitFile* file = impl_->find(unit)) {
    const OpenOptions& o = file->options();
    q.connected = true;
    q.name = file->name();
    q.access = o.access;
    q.form = o.form;
    q.action = o.action;
    q.record_length = o.access == FileAccess::Direct ? o.record_length : 0;
    q.blank_zero = o.blank_zero;
  } else if (Impl::console(unit)) {
    q.connected = true;
    q.action = unit == kConsoleInput ? FileAction::Read : FileAction::ReadWrite;
  }
  return q;
}

std::int32_t UnitTable::unit_of(std::string_view name) const {
  if (name.empty()) return 0;
  struct stat st {};
  const bool exists = ::stat(std::string(name).c_str(), &st) == 0;
  const std::string wanted = absolute_name(name);
  for (const auto& [unit, file] : impl_->files) {
    if (file->scratch()) continue;
    if (exists ? file->is_file(st) : file->name() == wanted) return unit;
  }
  return 0;
}

int UnitTable::write_line(std::int32_t unit, std::string_view line) {
  if (unit <= 0) return kIoErrBadUnit;
  if (impl_->find(unit) == nullptr && Impl::console(unit)) return impl_->console_write(line, true);
  UnitFile* file = nullptr;
  if (int s = impl_->file_for_write(unit, file); s != 0) return s;
  return impl_->note(*file, file->write_line(line, true));
}

int UnitTable::write_text(std::int32_t unit, std::string_view text) {
  if (unit <= 0) return kIoErrBadUnit;
  if (impl_->find(unit) == nullptr && Impl::console(unit)) return impl_->console_write(text, false);
  UnitFile* file = nullptr;
  if (int s = impl_->file_for_write(unit, file); s != 0) return s;
  return impl_->note(*file, file->write_line(text, false));
}

int UnitTable::read_line(std::int32_t unit, std::string& line) {
  if (unit <= 0) return kIoErrBadUnit;
  if (UnitFile* file = impl_->find(unit)) return file->read_line(line);
  if (Impl::console(unit)) return impl_->console_read(line);
  return kIoErrNotConnected;
}

int UnitTable::backspace(std::int32_t unit) {
  if (unit <= 0) return kIoErrBadUnit;
  if (UnitFile* file = impl_->find(unit)) return file->backspace();
  if (Impl::console(unit)) return 0;
  return kIoErrNotConnected;
}

int UnitTable::rewind(std::int32_t unit) {
  if (unit <= 0) return kIoErrBadUnit;
  if (UnitFile* file = impl_->find(unit)) return file->rewind();
  if (Impl::console(unit)) return 0;
  return kIoErrNotConnected;
}

int UnitTable::flush(std::int32_t unit) {
  if (unit <= 0) return kIoErrBadUnit;
  if (UnitFile* file = impl_->find(unit)) return impl_->note(*file, file->flush());
  if (Impl::console(unit)) {
    impl_->out->flush();
    return impl_->out->good() ? 0 : EIO;
  }
  return 0;
}

void UnitTable::flush_all() {
  for (auto& [unit, file] : impl_->files) (void)impl_->note(*file, file->flush());
  impl_->out->flush();
}

int UnitTable::close_files() {
  int first = 0;
  for (auto& [unit, file] : impl_->files) {
    const int status = impl_->note(*file, file->close_file(false));
    if (first == 0) first = status;
  }
  impl_->files.clear();
  return first;
}

bool UnitTable::write_failed() const { return !impl_->failures.empty(); }

std::vector<UnitTable::WriteFailure> UnitTable::write_failures() const { return impl_->failures; }

std::vector<UnitTable::WriteFailure> UnitTable::unreported_write_failures() {
  const auto first = impl_->failures.begin() + static_cast<std::ptrdiff_t>(impl_->reported);
  std::vector<WriteFailure> out(first, impl_->failures.end());
  impl_->reported = impl_->failures.size();
  return out;
}

int UnitTable::write_record(std::int32_t unit, std::int32_t record, const void* data,
                            std::size_t nbytes) {
  if (unit <= 0) return kIoErrBadUnit;
  UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return impl_->note(*file, file->write_record(record, data, nbytes));
}

int UnitTable::write_run(std::int32_t unit, std::int32_t record, std::int32_t record_bytes,
                         std::span<const ConstPiece> pieces) {
  if (unit <= 0) return kIoErrBadUnit;
  UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return impl_->note(*file, file->transfer_run(record, record_bytes, pieces, true));
}

int UnitTable::read_run(std::int32_t unit, std::int32_t record, std::int32_t record_bytes,
                        std::span<const Piece> pieces) {
  if (unit <= 0) return kIoErrBadUnit;
  UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return file->transfer_run(record, record_bytes, pieces, false);
}

int UnitTable::read_record(std::int32_t unit, std::int32_t record, void* data, std::size_t nbytes) {
  if (unit <= 0) return kIoErrBadUnit;
  UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return file->read_record(record, data, nbytes);
}

int UnitTable::write_bytes(std::int32_t unit, const void* data, std::size_t nbytes) {
  if (unit <= 0) return kIoErrBadUnit;
  UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return impl_->note(*file, file->write_bytes(data, nbytes));
}

int UnitTable::read_bytes(std::int32_t unit, void* data, std::size_t nbytes) {
  if (unit <= 0) return kIoErrBadUnit;
  UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return file->read_bytes(data, nbytes);
}

int UnitTable::read_stream(std::int32_t unit, std::int64_t pos, void* data, std::size_t nbytes) {
  if (unit <= 0) return kIoErrBadUnit;
  UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return file->read_stream(pos, data, nbytes);
}

int UnitTable::read_stream(std::int32_t unit, void* data, std::size_t nbytes) {
  if (unit <= 0) return kIoErrBadUnit;
  UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return file->read_stream(file->stream_next(), data, nbytes);
}

int UnitTable::stream_position(std::int32_t unit, std::int64_t& pos) const {
  if (unit <= 0) return kIoErrBadUnit;
  const UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  if (file->options().access != FileAccess::Stream) return kIoErrWrongAccess;
  pos = file->stream_next();
  return 0;
}

int UnitTable::stream_size(std::int32_t unit, std::int64_t& nbytes) const {
  if (unit <= 0) return kIoErrBadUnit;
  const UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return file->stream_size(nbytes);
}

void UnitTable::set_console(std::istream* in, std::ostream* out, bool in_is_terminal) {
  impl_->out->flush();
  impl_->in = in != nullptr ? in : &std::cin;
  impl_->out = out != nullptr ? out : &std::cout;
  impl_->stream_is_terminal = in_is_terminal;
}

bool UnitTable::reads_terminal(std::int32_t unit) const {
  if (unit != kConsoleInput || impl_->find(unit) != nullptr) return false;
  if (impl_->in == &std::cin) return isatty(STDIN_FILENO) == 1;
  return impl_->stream_is_terminal;
}

int UnitTable::written_text(std::int32_t unit, std::int64_t from, std::size_t most,
                            std::string& text, std::int64_t& size) {
  text.clear();
  size = 0;
  if (unit <= 0) return kIoErrBadUnit;
  UnitFile* file = impl_->find(unit);
  if (file == nullptr) return kIoErrNotConnected;
  return file->written_text(from, most, text, size);
}

bool UnitTable::console_showed(std::string_view line) const {
  const std::string_view wanted = rtrim(line);
  return std::any_of(impl_->shown.begin(), impl_->shown.end(),
                     [&](const std::string& s) { return s == wanted; });
}

void UnitTable::reset() {
  for (auto& [unit, file] : impl_->files) (void)file->close_file(false);
  impl_->files.clear();
  impl_->shown.clear();
  impl_->partial.clear();
  impl_->failures.clear();
  impl_->reported = 0;
  set_console(nullptr, nullptr);
}

UnitCloser::~UnitCloser() { units().close(unit_); }

int write_line(std::int32_t unit, std::string_view line) { return units().write_line(unit, line); }

std::string io_error_text(int iostat) {
  switch (iostat) {
    case 0:
      return "no error";
    case kIoEnd:
      return "end of file";
    case kIoErrNotConnected:
      return "unit not connected";
    case kIoErrOtherFile:
      return "unit connected to another file";
    case kIoErrWrongAccess:
      return "transfer does not match the access or form of the file";
    case kIoErrNoRecord:
      return "record not in the file";
    case kIoErrRecordLength:
      return "transfer longer than the record length";
    case kIoErrBadRecord:
      return "record number below 1";
    case kIoErrReadOnly:
      return "file opened for reading only";
    case kIoErrBadUnit:
      return "unit number not positive";
    case kIoErrNoName:
      return "no file name";
    case kIoErrFileInUse:
      return "file connected to another unit";
    case kIoErrBadName:
      return "control character in the file name";
    default:
      break;
  }
  if (iostat > 0) return std::strerror(iostat);
  return "I/O status " + std::to_string(iostat);
}

std::string write_failure_line(const UnitTable::WriteFailure& failure) {
  return " *** ERROR ***  WRITING OF FILE " + failure.name + " FAILED : " +
         io_error_text(failure.status);
}

int report_write_failures(std::int32_t unit) {
  int n = 0;
  for (const UnitTable::WriteFailure& f : units().unreported_write_failures()) {
    (void)write_line(unit, write_failure_line(f));
    ++n;
  }
  return n;
}

}  // namespace orva
