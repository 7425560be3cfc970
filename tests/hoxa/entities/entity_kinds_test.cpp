/*
 * Checks single entities without a database: what they draw, how large they measure, whether a
 * copy draws the same, and how setters and transforms treat their input. A table of factories with
 * expected callbacks and extents feeds both the drawing test and the copying test, so a kind added
 * to it is covered by both. The remaining tests build entities on the stack and read values back
 * after each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "hoxa/db_database.h"
#include "hoxa/db_entities.h"
#include "hoxa/db_filer.h"
#include "recording_context.h"

namespace {

using entitytest::RecordingContext;

// The factory makes a new entity on each call, and the caller owns it. An empty drawn list means
// that the callbacks are not compared, while the extents always are.
struct KindCase {
  const char* name;
  std::function<HxDbEntity*()> make;
  std::vector<std::string> drawn;  // wireframe callbacks
  HxGePoint3d min;
  HxGePoint3d max;
};

// Compares with a tolerance, as many expected corners come from sines, cosines and fractions that
// do not match to the last bit.
void expectNear(const HxGePoint3d& a, const HxGePoint3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

// The arc from 6.1 to 0.2 wraps past zero: its sweep is 0.2 + 2π - 6.1 = 0.3832. Since it passes
// angle 0, its maximum x is the full radius 1, which neither end reaches; its minimum x is
// cos(0.2), the smaller of the two ends.
std::vector<KindCase> kindCases() {
  return {
      {"line", [] { return new HxDbLine({0, 0, 0}, {3, 4, 0}); }, {"polyline 2 (0 0 0) (3 4 0)"}, {0, 0, 0}, {3, 4, 0}},
      {"point with thickness",
       [] {
         // Thickness extrudes the point along its normal, so it is drawn as a line from z = 3 to z
         // = 5 and its extents grow with it.
         auto* p = new HxDbPoint({1, 2, 3});
         p->setThickness(2);
         return p;
       },
       {"polyline 2 (1 2 3) (1 2 5)"},
       {1, 2, 3},
       {1, 2, 5}},
      {"circle", [] { return new HxDbCircle({1, 1, 0}, {0, 0, 1}, 2); }, {"circle r=2.000000 (1 1 0)"}, {-1, -1, 0}, {3, 3, 0}},
      {"quarter arc",
       [] { return new HxDbArc({0, 0, 0}, {0, 0, 1}, 1, 0, M_PI / 2); },
       {"arc r=1 sweep=1.5708 (0 0 0)"},
       {0, 0, 0},
       {1, 1, 0}},
      {"arc across angle zero",
       [] { return new HxDbArc({0, 0, 0}, {0, 0, 1}, 1, 6.1, 0.2); },
       {"arc r=1 sweep=0.3832 (0 0 0)"},
       {std::cos(0.2), std::sin(6.1), 0},
       {1, std::sin(0.2), 0}},
      {"face with a hidden edge",
       [] {
         auto* f = new HxDbFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
         // Edges are numbered from 0 by the corner they start at, so edge 1 from (1, 0) to (1, 1)
         // is missing from the log. The extents still cover all four corners.
         f->makeEdgeInvisibleAt(1);
         return f;
       },
       {"polyline 2 (0 0 0) (1 0 0)", "polyline 2 (1 1 0) (0 1 0)", "polyline 2 (0 1 0) (0 0 0)"},
       {0, 0, 0},
       {1, 1, 0}},
      {"solid outline crosses its last corners, filled",
       [] { return new HxDbSolid({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}); },
       {"fill 1", "polygon 4 (0 0 0) (1 0 0) (1 1 0) (0 1 0)", "fill 2"},
       {0, 0, 0},
       {1, 1, 0}},
      // The bands of a wide corner meet at the mitre: no notch inside, no
      // overlap outside.
      {"wide polyline mitred at its corner",
       [] {
         auto* p = new HxDbPolyline();
         p->addVertexAt(0, {0, 0});
         p->addVertexAt(1, {10, 0});
         p->addVertexAt(2, {10, 10});
         // Half the width is 0.5, so the two bands share the inner corner (9.5, 0.5) and the outer
         // corner (10.5, -0.5). The extents pad the vertices by 0.5 in all directions, which is
         // why the minimum x is -0.5 although the first band starts at 0.
         p->setConstantWidth(1);
         return p;
       },
       {"fill 1", "polygon 4 (0 0.5 0) (9.5 0.5 0) (10.5 -0.5 0) (0 -0.5 0)", "fill 2", "fill 1",
        "polygon 4 (9.5 0.5 0) (9.5 10 0) (10.5 10 0) (10.5 -0.5 0)", "fill 2"},
       {-0.5, -0.5, 0},
       {10.5, 10.5, 0}},
      {"text",
       [] { return new HxDbText({1, 0, 0}, "AB", 0.5); },
       {"text 'AB' h=0.500000 (1 0 0)"},
       {1, 0, 0},
       // The font's advances: A 18, B 21 units of 21 to the height.
       {1 + 0.5 * 39.0 / 21.0, 0.5, 0}},
      {"multiline text",
       [] {
         auto* m = new HxDbMText();
         // The location is the top of the text: the first baseline lies one height lower at y = 1,
         // the second another 5/3 of the height down at -0.6667, which is also the lower bound.
         m->setLocation({0, 2, 0});
         m->setTextHeight(1);
         m->setContents("one\\Ptwo");
         return m;
       },
       {"styled text 'one' h=1.000000 (0 1 0)", "styled text 'two' h=1.000000 (0 -0.666667 0)"},
       {0, -0.666666666666667, 0},
       {56.0 / 21.0, 2, 0}},
      {"ellipse",
       [] {
         auto* e = new HxDbEllipse();
         // The major axis has length 2 and the ratio 0.5 makes the minor one 1, hence the box from
         // (-2, -1) to (2, 1).
         e->set({0, 0, 0}, {0, 0, 1}, {2, 0, 0}, 0.5);
         return e;
       },
       {},
       {-2, -1, 0},
       {2, 1, 0}},
      {"shell mesh",
       [] {
         auto* s = new HxDbShellMesh();
         const HxGePoint3d v[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
         // Each face is a corner count followed by that many indices, so two triangles take eight
         // numbers, the length passed to setShell.
         const int32_t faces[] = {3, 0, 1, 2, 3, 0, 2, 3};
         const HxGeVector3d n[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
         s->setShell(4, v, 8, faces, n);
         return s;
       },
       {"shell 4 8 normals"},
       {0, 0, 0},
       {1, 1, 1}},
  };
}

TEST(EntityKinds, DrawAndMeasureAsSet) {
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<HxDbEntity> entity(c.make());
    RecordingContext context;
    EXPECT_TRUE(entity->worldDraw(&context));
    // The ellipse has no expected callbacks; it is held to drawing successfully and to its
    // extents.
    if (!c.drawn.empty()) {
      EXPECT_EQ(context.log, c.drawn);
    }
    HxDbExtents extents;
    ASSERT_EQ(entity->getGeomExtents(extents), Hoxa::eOk);
    expectNear(extents.minPoint(), c.min);
    expectNear(extents.maxPoint(), c.max);
  }
}

TEST(EntityKinds, FieldsSurviveACopyThroughTheFiler) {
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<HxDbEntity> entity(c.make());
    // clone answers a general object, so it is cast back to an entity; the unique_ptr then owns
    // the copy.
    std::unique_ptr<HxDbEntity> copy(HxDbEntity::cast(entity->clone()));
    ASSERT_NE(copy, nullptr);
    RecordingContext original;
    RecordingContext copied;
    entity->worldDraw(&original);
    copy->worldDraw(&copied);
    // The two logs are compared with each other, which covers the ellipse too. A field that is
    // lost in copying shows up here if it affects the drawing.
    EXPECT_EQ(copied.log, original.log);
  }
}

TEST(EntityKinds, SettersRefuseBadValuesAndKeepTheOldOnes) {
  HxDbCircle circle({0, 0, 0}, {0, 0, 1}, 1);
  EXPECT_EQ(circle.setRadius(-1), Hoxa::eInvalidInput);
  // NAN needs its own check, because a comparison such as radius < 0 is false for it.
  EXPECT_EQ(circle.setRadius(NAN), Hoxa::eInvalidInput);
  EXPECT_EQ(circle.radius(), 1);
  // A zero vector has no direction. The call still answers eOk, and the normal remains a usable
  // unit Z.
  EXPECT_EQ(circle.setNormal({0, 0, 0}), Hoxa::eOk);
  EXPECT_EQ(circle.normal().z, 1);
  HxDbFace face;
  // Corners run from 0 to 3. Setting corner 4 is an error, while asking about edge 7 just answers
  // false.
  EXPECT_EQ(face.setVertexAt(4, {1, 1, 1}), Hoxa::eInvalidInput);
  EXPECT_FALSE(face.isEdgeVisibleAt(7));
  HxDbEllipse ellipse;
  // A major axis parallel to the normal does not lie in the ellipse's plane. The next call fails
  // for its ratio: at 1.5 the minor axis would be longer than the major.
  EXPECT_EQ(ellipse.set({0, 0, 0}, {0, 0, 1}, {0, 0, 1}, 0.5), Hoxa::eInvalidInput);
  EXPECT_EQ(ellipse.set({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.5), Hoxa::eInvalidInput);
  HxDbShellMesh shell;
  const HxGePoint3d v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // With three vertices the highest index is 2, so the 3 is refused. The other list promises five
  // corners with three numbers left, which would mean reading past its end.
  const int32_t outOfRange[] = {3, 0, 1, 3};
  const int32_t tooLong[] = {5, 0, 1, 2};
  EXPECT_EQ(shell.setShell(3, v, 4, outOfRange), Hoxa::eInvalidInput);
  EXPECT_EQ(shell.setShell(3, v, 4, tooLong), Hoxa::eInvalidInput);
  HxDbText text;
  EXPECT_EQ(text.height(), 0.2);
  EXPECT_STREQ(text.textString(), "");
  EXPECT_EQ(text.setHeight(0), Hoxa::eInvalidInput);
}

TEST(EntityKinds, TextSettersAreThoseTheCaptureUses) {
  HxDbText text;
  ASSERT_EQ(text.setPosition({1, 2, 3}), Hoxa::eOk);
  ASSERT_EQ(text.setNormal({0, 0, 2}), Hoxa::eOk);
  ASSERT_EQ(text.setRotation(1.5), Hoxa::eOk);
  ASSERT_EQ(text.setHeight(2), Hoxa::eOk);
  ASSERT_EQ(text.setWidthFactor(0.8), Hoxa::eOk);
  ASSERT_EQ(text.setOblique(0.1), Hoxa::eOk);
  ASSERT_EQ(text.setTextString("Hoxa"), Hoxa::eOk);
  EXPECT_EQ(text.position().y, 2);
  // The normal was given with length 2 and comes back with length 1, so it is normalized when set.
  EXPECT_EQ(text.normal().z, 1);
  EXPECT_EQ(text.rotation(), 1.5);
  EXPECT_EQ(text.height(), 2);
  EXPECT_EQ(text.widthFactor(), 0.8);
  EXPECT_EQ(text.oblique(), 0.1);
  EXPECT_STREQ(text.textString(), "Hoxa");
}

TEST(EntityKinds, MovingKeepsShapes) {
  const HxGeMatrix3d move = HxGeMatrix3d::translation({10, 0, 0});
  HxDbArc arc({0, 0, 0}, {0, 0, 1}, 1, 0, M_PI / 2);
  ASSERT_EQ(arc.transformBy(move), Hoxa::eOk);
  EXPECT_EQ(arc.center().x, 10);
  EXPECT_NEAR(arc.startAngle(), 0, 1e-12);
  EXPECT_NEAR(arc.endAngle(), M_PI / 2, 1e-12);
  const HxGeMatrix3d quarterTurn = HxGeMatrix3d::rotation(M_PI / 2, {0, 0, 1});
  ASSERT_EQ(arc.transformBy(quarterTurn), Hoxa::eOk);
  EXPECT_NEAR(arc.center().y, 10, 1e-9);
  // The turn is about the world origin, so it moves the centre from (10, 0) to (0, 10) and also
  // adds a quarter turn to the arc's own angles.
  EXPECT_NEAR(arc.startAngle(), M_PI / 2, 1e-9);
  HxDbCircle circle({0, 0, 0}, {0, 0, 1}, 1);
  // Scaling x alone would turn the circle into an ellipse, which this type cannot hold. The call
  // is refused and the radius stays as it was.
  EXPECT_EQ(circle.transformBy(HxGeMatrix3d::scaling(2, 1, 1)), Hoxa::eNotImplemented);
  EXPECT_EQ(circle.radius(), 1);
}

}  // namespace
