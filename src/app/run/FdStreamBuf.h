#pragma once
// A stream buffer over a POSIX file descriptor. Unlike the standard file streams it keeps the
// error of the first read or write that failed, so that messages can say why.

#include <streambuf>

namespace velquora {

class FdStreamBuf final : public std::streambuf {
public:
    // Reads from and writes to `fd`; closes it when destroyed if `owned`.
    FdStreamBuf(int fd, bool owned);
    ~FdStreamBuf() override;
    FdStreamBuf(const FdStreamBuf&) = delete;
    FdStreamBuf& operator=(const FdStreamBuf&) = delete;

    // Writes what is buffered and closes the descriptor if owned, keeping the error of either.
    void close();

    // The errno of the first read, write or close that failed; 0 while none has.
    int error() const { return error_; }

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes what is buffered; false once a write has failed (later output is dropped).
    bool flushOutput();

    int fd_;
    bool owned_;
    int error_ = 0;
    char input_[4096];
    char output_[4096];
};

}  // namespace velquora
