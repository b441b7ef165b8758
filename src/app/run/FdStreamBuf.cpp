/*
 * Moves bytes between a descriptor and two fixed arrays, one for each direction. Reading refills
 * the input array once it runs dry; written bytes collect until the output array fills, is synced
 * or is closed. Both directions share error_, so the first failure in either stops further reads
 * and writes.
 */
#include "app/run/FdStreamBuf.h"

#include <unistd.h>

#include <cerrno>

namespace velquora {

FdStreamBuf::FdStreamBuf(int fd, bool owned) : fd_(fd), owned_(owned) {
    // An empty get area makes the first read call underflow().
    setg(input_, input_, input_);
    setp(output_, output_ + sizeof output_);
}

FdStreamBuf::~FdStreamBuf() { close(); }

void FdStreamBuf::close() {
    flushOutput();
    if (!owned_ || fd_ < 0) return;
    // Linux releases the descriptor even when close fails, so it is never retried.
    if (::close(fd_) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
    fd_ = -1;
}

FdStreamBuf::int_type FdStreamBuf::underflow() {
    if (error_ != 0) return traits_type::eof();
    for (;;) {
        const ssize_t count = ::read(fd_, input_, sizeof input_);
        if (count > 0) {
            setg(input_, input_, input_ + count);
            return traits_type::to_int_type(*gptr());
        }
        if (count == 0) return traits_type::eof();
        if (errno == EINTR) continue;
        error_ = errno;
        return traits_type::eof();
    }
}

FdStreamBuf::int_type FdStreamBuf::overflow(int_type c) {
    if (!flushOutput()) return traits_type::eof();
    // The flush has just emptied the array, so there is room for c.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdStreamBuf::sync() { return flushOutput() ? 0 : -1; }

bool FdStreamBuf::flushOutput() {
    const char* next = pbase();
    const char* const end = pptr();
    while (error_ == 0 && next < end) {
        const ssize_t count = ::write(fd_, next, static_cast<std::size_t>(end - next));
        if (count >= 0) {
            // A write may take less than offered: of 4096 bytes, 1000 taken leaves 3096 for the
            // next pass.
            next += count;
        } else if (errno != EINTR) {
            error_ = errno;
        }
    }
    setp(output_, output_ + sizeof output_);
    return error_ == 0;
}

}  // namespace velquora
