#pragma once
#include <cstddef>
#include <string>

namespace platform {

// A file's bytes, read-only, for as long as this lives: mapped into memory where the system can
// (only the parts read become resident), read whole where it cannot. Several font sizes open
// from one mapping instead of opening the file again for each.
class MappedFile {
  public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool ok() const { return data_ != nullptr; }
    const void* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Why the file could not be had (empty when ok()).
    const std::string& error() const { return error_; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::string error_;
};

}  // namespace platform
