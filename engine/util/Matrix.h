#pragma once
// Matrix: the 4 by 4 float32 transform every drawn object carries. Row-major,
// row-vector convention: a point p is transformed as p x M, so in A x B the
// transform A is applied first. The 16 floats are laid out exactly as the
// render device takes a transform (Data()).
//
// Every builder multiplies onto the existing transform from the right, so an
// object transform is written in the order it applies:
//   m.Identity(); m.Scale(s); m.RotateY(yaw); m.Translate(x, y, z);
// scales first, then rotates, then places. Angles are in degrees.

struct Vec3;

class Matrix {
 public:
  Matrix();  // identity
  Matrix(const Matrix& other) = default;
  Matrix& operator=(const Matrix& other) = default;
  virtual ~Matrix();

  // this := identity
  virtual void Identity();
  // this := this x translation(x, y, z)
  virtual void Translate(float x, float y, float z);
  // this := other x this (other applies first)
  virtual void PreMultiply(const Matrix& other);
  // this := raw x this, raw being 16 row-major floats
  virtual void PreMultiplyRaw(const float* raw);
  // this := this x scaling(s, s, s)
  virtual void Scale(float s);
  // this := this x scaling(x, y, z)
  virtual void Scale(float x, float y, float z);
  // this := this x a rotation that turns local +z toward (-dx, -dy, -dz) and
  // keeps local +y as near to world up as possible.
  virtual void LookAlong(float dx, float dy, float dz);
  // this := this x rotation about Y, X or Z by the given degrees
  virtual void RotateY(float degrees);
  virtual void RotateX(float degrees);
  virtual void RotateZ(float degrees);
  // this := this x rotation about the axis (through the origin, any length)
  // by the given degrees; about (0, 1, 0) the same as RotateY.
  void RotateAxis(const Vec3& axis, float degrees);
  // this := this x the shadow projection onto the plane y = 0 from the
  // point light (0, -1, 0, 1).
  virtual void Flatten();

  // Element at row, column (0..3 each).
  float At(int row, int column) const { return mData[row * 4 + column]; }
  void Set(int row, int column, float value) { mData[row * 4 + column] = value; }
  const float* Data() const { return mData; }
  float* Data() { return mData; }

  float mData[16];  // row-major: mData[row * 4 + column]; row 3 is the translation
};
