/*
 * Verifies an Ed25519 signature over a message fed in pieces. start decodes the public key A and
 * the commitment R from the signature's first half, reads the scalar S from its second half,
 * rejects an S not below the group order, and begins a SHA-512 over R and A. update adds message
 * pieces, and finish reduces the hash to k and checks [S]B against R + [k]A. Curve does all
 * arithmetic modulo p with OpenSSL big numbers and one BN_CTX, and State keeps the curve, points,
 * scalar and digest behind a pointer so the verifier moves cheaply.
 */
#include "updater/Ed25519Verifier.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

// Pure Ed25519 hashes the whole message in one pass, but libcrypto only verifies a message held
// in memory at once. So the hash is taken here piece by piece with libcrypto's SHA-512 and the
// curve equation [S]B = R + [k]A is checked with its big-number arithmetic.

namespace updater {
namespace {

struct BignumDeleter {
    void operator()(BIGNUM* number) const { BN_free(number); }
};
using Bignum = std::unique_ptr<BIGNUM, BignumDeleter>;

struct ContextDeleter {
    void operator()(BN_CTX* context) const { BN_CTX_free(context); }
};

struct DigestDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

Bignum fresh()
{
    return Bignum(BN_new());
}

Bignum fromWord(unsigned long value)
{
    Bignum number = fresh();
    BN_set_word(number.get(), value);
    return number;
}

Bignum fromLittleEndian(std::span<const std::uint8_t> bytes)
{
    return Bignum(BN_lebin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

struct Point {
    Bignum x, y, z, t; // extended coordinates: x = X/Z, y = Y/Z, x*y = T/Z
};

// Arithmetic modulo p = 2^255 - 19 and the curve operations on -x^2 + y^2 = 1 + d x^2 y^2.
class Curve {
public:
    // m_p and m_context are set first because inverse and power use them. p is built by setting
    // bit 255 and subtracting 19, and d becomes -121665 * 121666^-1 mod p.
    Curve()
        : m_context(BN_CTX_new())
    {
        m_p = fresh();
        BN_set_bit(m_p.get(), 255);
        BN_sub_word(m_p.get(), 19);
        BIGNUM* order = nullptr;
        BN_dec2bn(&order, "7237005577332262213973186563042994240857116359379907606001950938285454250989");
        m_order.reset(order);
        // BN_mod_sub gives 0 - 121665 as the residue p - 121665, so every value stays
        // non-negative.
        m_d = mul(sub(fromWord(0), fromWord(121665)), inverse(fromWord(121666)));
        Bignum exponent = sub(m_p, fromWord(1));
        BN_rshift(exponent.get(), exponent.get(), 2);
        // 2^((p-1)/4) squares to p - 1; decode uses it to fix a candidate root that squares to -x²
        // instead of x².
        m_sqrtMinusOne = power(fromWord(2), exponent);
        m_rootExponent = Bignum(BN_dup(m_p.get()));
        BN_add_word(m_rootExponent.get(), 3);
        BN_rshift(m_rootExponent.get(), m_rootExponent.get(), 3);
    }

    const Bignum& order() const { return m_order; }

    Bignum add(const Bignum& a, const Bignum& b) const { return apply(BN_mod_add, a, b); }
    Bignum sub(const Bignum& a, const Bignum& b) const { return apply(BN_mod_sub, a, b); }
    Bignum mul(const Bignum& a, const Bignum& b) const { return apply(BN_mod_mul, a, b); }

    Bignum power(const Bignum& base, const Bignum& exponent) const
    {
        Bignum result = fresh();
        BN_mod_exp(result.get(), base.get(), exponent.get(), m_p.get(), m_context.get());
        return result;
    }

    Bignum inverse(const Bignum& value) const
    {
        Bignum result = fresh();
        BN_mod_inverse(result.get(), value.get(), m_p.get(), m_context.get());
        return result;
    }

    // The point a 32-byte encoding names, or nothing when it names none.
    std::optional<Point> decode(std::span<const std::uint8_t, 32> encoding) const
    {
        std::array<std::uint8_t, 32> yBytes;
        std::copy(encoding.begin(), encoding.end(), yBytes.begin());
        bool xOdd = (yBytes[31] & 0x80) != 0;
        yBytes[31] &= 0x7f;
        Bignum y = fromLittleEndian(yBytes);
        if (BN_cmp(y.get(), m_p.get()) >= 0)
            return std::nullopt;
        Bignum ySquared = mul(y, y);
        Bignum xSquared = mul(sub(ySquared, fromWord(1)), inverse(add(mul(m_d, ySquared), fromWord(1))));
        if (BN_is_zero(xSquared.get())) {
            if (xOdd)
                return std::nullopt;
            return makePoint(fromWord(0), std::move(y));
        }
        Bignum x = power(xSquared, m_rootExponent);
        if (BN_cmp(mul(x, x).get(), xSquared.get()) != 0)
            x = mul(x, m_sqrtMinusOne);
        if (BN_cmp(mul(x, x).get(), xSquared.get()) != 0)
            return std::nullopt;
        if ((BN_is_odd(x.get()) != 0) != xOdd)
            x = sub(fromWord(0), x);
        return makePoint(std::move(x), std::move(y));
    }

    // The point (0, 1) with Z = 1 and T = 0.
    Point neutral() const { return {fromWord(0), fromWord(1), fromWord(1), fromWord(0)}; }

    // The unified addition of extended coordinates; also right for doubling.
    Point plus(const Point& p, const Point& q) const
    {
        Bignum a = mul(sub(p.y, p.x), sub(q.y, q.x));
        Bignum b = mul(add(p.y, p.x), add(q.y, q.x));
        Bignum c = mul(mul(add(p.t, p.t), q.t), m_d);
        Bignum d = mul(add(p.z, p.z), q.z);
        Bignum e = sub(b, a), f = sub(d, c), g = add(d, c), h = add(b, a);
        return {mul(e, f), mul(g, h), mul(f, g), mul(e, h)};
    }

    // Right-to-left double-and-add: for 5 (binary 101), bit 0 adds P and bit 2 adds 4P, giving 5P.
    // A zero scalar returns the neutral point.
    Point times(const Bignum& scalar, const Point& point) const
    {
        Point result = neutral();
        Point addend = copy(point);
        int bits = BN_num_bits(scalar.get());
        for (int bit = 0; bit < bits; ++bit) {
            if (BN_is_bit_set(scalar.get(), bit))
                result = plus(result, addend);
            addend = plus(addend, addend);
        }
        return result;
    }

    // Cross-multiplies (X1·Z2 = X2·Z1, Y1·Z2 = Y2·Z1), so points with different Z compare without
    // an inversion.
    bool same(const Point& p, const Point& q) const
    {
        return BN_cmp(mul(p.x, q.z).get(), mul(q.x, p.z).get()) == 0 && BN_cmp(mul(p.y, q.z).get(), mul(q.y, p.z).get()) == 0;
    }

    // Decoded afresh on each call; the dereference relies on this fixed encoding always decoding.
    Point basePoint() const
    {
        std::array<std::uint8_t, 32> encoding;
        encoding.fill(0x66);
        encoding[0] = 0x58;
        return *decode(encoding);
    }

private:
    using Operation = int (*)(BIGNUM*, const BIGNUM*, const BIGNUM*, const BIGNUM*, BN_CTX*);

    // Each field operation reduces modulo p with the shared context; the OpenSSL return value is
    // not checked.
    Bignum apply(Operation operation, const Bignum& a, const Bignum& b) const
    {
        Bignum result = fresh();
        operation(result.get(), a.get(), b.get(), m_p.get(), m_context.get());
        return result;
    }

    Point makePoint(Bignum x, Bignum y) const
    {
        Bignum t = mul(x, y);
        return {std::move(x), std::move(y), fromWord(1), std::move(t)};
    }

    // A Point owns its coordinates through unique_ptr, so copying duplicates each one with BN_dup.
    static Point copy(const Point& point)
    {
        return {Bignum(BN_dup(point.x.get())), Bignum(BN_dup(point.y.get())), Bignum(BN_dup(point.z.get())),
            Bignum(BN_dup(point.t.get()))};
    }

    std::unique_ptr<BN_CTX, ContextDeleter> m_context;
    Bignum m_p, m_order, m_d, m_sqrtMinusOne;
    Bignum m_rootExponent; // (p + 3) / 8: x^that is a square root of x when one exists
};

} // namespace

// Held behind a pointer, so the header needs no OpenSSL types and a moved verifier takes the whole
// state with it.
struct Ed25519Verifier::State {
    Curve curve;
    Point publicPoint;
    Point commitment; // R
    Bignum scalar;    // S
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> digest;
};

// R is the first 32 bytes and S the last 32, read little-endian. A null scalar (a failed
// BN_lebin2bn) and an S of the order or more both give nothing.
std::optional<Ed25519Verifier> Ed25519Verifier::start(const PublicKey& publicKey, const Signature& signature)
{
    Curve curve;
    auto publicPoint = curve.decode(std::span<const std::uint8_t, 32>(publicKey));
    auto commitment = curve.decode(std::span<const std::uint8_t, 32>(signature.data(), 32));
    Bignum scalar = fromLittleEndian(std::span<const std::uint8_t>(signature.data() + 32, 32));
    if (!publicPoint || !commitment || !scalar || BN_cmp(scalar.get(), curve.order().get()) >= 0)
        return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> digest(EVP_MD_CTX_new());
    // k = SHA-512(R || A || message): the encodings as given, then the message.
    if (!digest || EVP_DigestInit_ex(digest.get(), EVP_sha512(), nullptr) != 1
        || EVP_DigestUpdate(digest.get(), signature.data(), 32) != 1
        || EVP_DigestUpdate(digest.get(), publicKey.data(), publicKey.size()) != 1)
        return std::nullopt;
    auto state = std::make_unique<State>(State {std::move(curve), std::move(*publicPoint), std::move(*commitment),
        std::move(scalar), std::move(digest)});
    return Ed25519Verifier(std::move(state));
}

Ed25519Verifier::Ed25519Verifier(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

Ed25519Verifier::Ed25519Verifier(Ed25519Verifier&&) noexcept = default;
Ed25519Verifier& Ed25519Verifier::operator=(Ed25519Verifier&&) noexcept = default;
Ed25519Verifier::~Ed25519Verifier() = default;

// A verifier that has finished or been moved from has no digest or no state, so the piece is
// ignored.
void Ed25519Verifier::update(std::span<const std::uint8_t> piece)
{
    if (m_state && m_state->digest)
        EVP_DigestUpdate(m_state->digest.get(), piece.data(), piece.size());
}

// The digest is dropped whether or not hashing succeeded, so a second call returns false. The
// 64-byte hash is read little-endian and reduced modulo the order to give k. A context of its own
// is made because Curve's is private. The signature holds when [S]B equals R + [k]A.
bool Ed25519Verifier::finish()
{
    if (!m_state || !m_state->digest)
        return false;
    std::array<std::uint8_t, 64> hash {};
    unsigned int hashLength = 0;
    bool hashed = EVP_DigestFinal_ex(m_state->digest.get(), hash.data(), &hashLength) == 1 && hashLength == hash.size();
    m_state->digest.reset();
    if (!hashed)
        return false;
    const Curve& curve = m_state->curve;
    Bignum k = fromLittleEndian(hash);
    std::unique_ptr<BN_CTX, ContextDeleter> context(BN_CTX_new());
    BN_nnmod(k.get(), k.get(), curve.order().get(), context.get());
    Point left = curve.times(m_state->scalar, curve.basePoint());
    Point right = curve.plus(m_state->commitment, curve.times(k, m_state->publicPoint));
    return curve.same(left, right);
}

} // namespace updater
