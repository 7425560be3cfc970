// A stand-in for the host module "dm.hrx", which tells its own drawing-view
// entities apart. Here every entity is one.
class HxDbEntity;

extern "C" __attribute__((visibility("default"))) int isHxDmViewEntity(const HxDbEntity* entity) {
  return entity != nullptr ? 1 : 0;
}
