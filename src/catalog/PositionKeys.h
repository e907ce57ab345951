#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

// The keys of an index entry's positions, for the posting lists: the
// fingerprint of every position of every line and the material signature
// after every capture, each sorted and unique. An entry holds them only from
// its making until the lists take them, so they sit behind one pointer: the
// million entries that have given theirs away spend 8 bytes each on them, not
// the 48 of two empty vectors.
class TPositionKeys {
public:
    TPositionKeys() = default;
    TPositionKeys(const TPositionKeys& other) : m_keys(copy(other)) {}
    TPositionKeys& operator=(const TPositionKeys& other)
    {
        if (this != &other)
            m_keys = copy(other);
        return *this;
    }
    TPositionKeys(TPositionKeys&&) noexcept = default;
    TPositionKeys& operator=(TPositionKeys&&) noexcept = default;

    const std::vector<std::uint32_t>& Fingerprints() const { return m_keys ? m_keys->fingerprints : none(); }
    const std::vector<std::uint32_t>& Signatures() const { return m_keys ? m_keys->signatures : none(); }
    bool Held() const { return m_keys != nullptr; }
    void Set(std::vector<std::uint32_t> fingerprints, std::vector<std::uint32_t> signatures)
    {
        m_keys = std::make_unique<Keys>(Keys{std::move(fingerprints), std::move(signatures)});
    }
    void Release() { m_keys.reset(); }

private:
    struct Keys {
        std::vector<std::uint32_t> fingerprints;
        std::vector<std::uint32_t> signatures;
    };
    static std::unique_ptr<Keys> copy(const TPositionKeys& other)
    {
        return other.m_keys ? std::make_unique<Keys>(*other.m_keys) : nullptr;
    }
    static const std::vector<std::uint32_t>& none()
    {
        static const std::vector<std::uint32_t> empty;
        return empty;
    }

    std::unique_ptr<Keys> m_keys;
};

} // namespace dv
