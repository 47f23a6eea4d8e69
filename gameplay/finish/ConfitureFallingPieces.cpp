/*
 * Drops topping pieces and one main decoration onto the cream and records where each lands. Create
 * makes the object and Init instantiates the pieces, sends the small ones off through ResetPieces
 * and then starts the main one. Every piece gets a callback to OnPieceFinished, which writes a
 * record into a ring that Update ages each frame and Pows() hands out. The surface points must be
 * stored before any piece is started, since the landing points come from them.
 */
#include "gameplay/finish/ConfitureFallingPieces.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Time.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"

namespace {

// Start offset above the landing point, the same for the small pieces and the main one.
constexpr Engine::Vector3 kDropHeight{0.0f, 3.0f, 0.0f};
// Step between the start times of neighbouring pieces. Eight pieces take 0 to -0.875, and the main
// piece's -1 is the next step in that row.
constexpr float kSmallPieceStagger = 0.125f;
// Age gained per second: a record that starts at 0.001 stands at about 0.901 after two seconds.
constexpr float kPowAgeing = 0.45f;

// The small-piece template of the equipped topping; none when it does not load or has none.
Engine::Ref<DelitiousSmallPiece> EquippedToppingPiece() {
    const auto& env = Env::Instance();
    if (!env || !env->Content() || !env->Inventory()) {
        return {};
    }
    const std::optional<std::string>& name = env->Inventory()->CurrentConfiture();
    if (!name || name->empty()) {
        return {};
    }
    const auto topping = env->Content()->LoadContentAsset<ConfitureAsset>(ContentAsset::AssetType::Confiture, *name);
    if (!topping) {
        return {};
    }
    // This is the component on the loaded asset itself, so it serves only as a template to
    // instantiate from.
    return topping->gameObject().GetComponentInChildren<DelitiousSmallPiece>(true);
}

}  // namespace

Engine::Ref<ConfitureFallingPieces> ConfitureFallingPieces::Create(
    bool needSmallParts, bool needMainPart, Engine::Transform& parent, int32_t layer,
    const FinishingFlowConfig& finishingFlowConfig, const Engine::Ref<Engine::GameObject>& surfaceMesh,
    std::shared_ptr<const MeshSurfacePoints> meshSurfacePoints, bool& hasSmallPieces) {
    const Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("ConfitureFallingPieces");
    object->transform().SetParent(&parent, false);
    object->transform().SetLocalPosition(Engine::Vector3::zero());
    object->transform().SetLocalRotation(Engine::Quaternion::identity());
    object->transform().SetLocalScale(Engine::Vector3::one());
    object->SetLayer(layer);
    const Engine::Ref<ConfitureFallingPieces> effect = object->AddComponent<ConfitureFallingPieces>();
    // The result goes out through the reference parameter because the return value is the effect
    // itself.
    hasSmallPieces = effect->Init(needSmallParts, needMainPart, finishingFlowConfig, std::move(meshSurfacePoints));
    return effect;
}

bool ConfitureFallingPieces::Init(bool needSmallParts, bool needMainPart, const FinishingFlowConfig& finishingFlowConfig,
                                  std::shared_ptr<const MeshSurfacePoints> surfacePoints) {
    meshSurfacePoints = std::move(surfacePoints);
    // An empty template covers both cases, small parts not wanted and no usable topping; either
    // way pieces ends up without a value.
    const Engine::Ref<DelitiousSmallPiece> smallPiece = needSmallParts ? EquippedToppingPiece() : Engine::Ref<DelitiousSmallPiece>();
    InstantiateDelitious(smallPiece, needMainPart, finishingFlowConfig.DelitiousMainPieces, ItemsCount);
    ResetPieces();
    const bool hasSmallPieces = static_cast<bool>(smallPiece);
    // Without surface points the main piece is created but not started, since its target can't be
    // computed.
    if (needMainPart && mainPiece && meshSurfacePoints) {
        const MeshSurfacePoints& surface = *meshSurfacePoints;
        // The target lies 78% of the way from the minimum to the maximum in x and y: with x from
        // -1 to 1 it is 0.56. The depth comes from the config instead of the surface.
        const Engine::Vector3 target(0.22f * surface.MinX() + 0.78f * surface.MaxX(),
                                     0.22f * surface.MinY() + 0.78f * surface.MaxY(),
                                     finishingFlowConfig.MainPieceTargetPosition.z);
        // With small pieces present the main one starts at -1, behind the last of them at -0.875;
        // alone it starts at 0 with no wait. The callback holds a reference that it checks on use,
        // so a piece that lands after this effect is gone does nothing.
        mainPiece->Init(target + kDropHeight, target, hasSmallPieces ? -1.0f : 0.0f,
                        [self = Engine::RefTo(this)](Engine::Vector3 point) {
                            if (ConfitureFallingPieces* effect = self.Get()) {
                                effect->OnPieceFinished(point);
                            }
                        });
        mainPiece->SetTargetRotation(finishingFlowConfig.MainPieceTargetRotation);
    }
    InitPows();
    return hasSmallPieces;
}

void ConfitureFallingPieces::InstantiateDelitious(const Engine::Ref<DelitiousSmallPiece>& smallPieceTemplate,
                                                  bool needMainPart,
                                                  const std::vector<Engine::Ref<DelitiousSmallPiece>>& mainPieces,
                                                  int32_t count) {
    if (smallPieceTemplate) {
        pieces.emplace();
        for (int32_t i = 0; i < count; ++i) {
            pieces->push_back(Engine::Instantiate(smallPieceTemplate, &transform()));
        }
    } else {
        // No value means no small pieces, which ResetPieces takes as its signal to do nothing.
        pieces.reset();
    }
    // The list is checked first because a random element can only be drawn from a list that has
    // one.
    if (needMainPart && !mainPieces.empty()) {
        mainPiece = Engine::Instantiate(Engine::Random::Element(mainPieces), &transform());
    }
}

void ConfitureFallingPieces::ResetPieces(float randomRarius) {
    if (!pieces || !meshSurfacePoints) {
        return;
    }
    const std::vector<Engine::Vector3> points = meshSurfacePoints->GetPoints(0.667f, ItemsCount);
    for (size_t i = 0; i < pieces->size(); ++i) {
        const Engine::Ref<DelitiousSmallPiece>& piece = (*pieces)[i];
        // A piece that no longer exists is skipped, but i still counts it, so the others keep
        // their own points and start times.
        if (!piece) {
            continue;
        }
        // Points are reused in turn when there are fewer than pieces: with 5 points, piece 6 lands
        // on point 1.
        const Engine::Vector3 point = points[i % points.size()];
        piece->Init(point + kDropHeight, point, -kSmallPieceStagger * static_cast<float>(i),
                    [self = Engine::RefTo(this)](Engine::Vector3 landed) {
                        if (ConfitureFallingPieces* effect = self.Get()) {
                            effect->OnPieceFinished(landed);
                        }
                    });
    }
}

void ConfitureFallingPieces::InitPows() {
    // A zero w marks an unused record, and PassPows leaves those alone.
    pows.fill(Engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

void ConfitureFallingPieces::PassPows() {
    const float ageing = kPowAgeing * Engine::Time::deltaTime();
    for (Engine::Vector4& pow : pows) {
        if (!Engine::Mathf::Approximately(pow.w, 0.0f)) {
            pow.w += ageing;
        }
    }
}

void ConfitureFallingPieces::OnPieceFinished(Engine::Vector3 point) {
    // The age starts at 0.001 instead of 0 because zero would read as unused and never grow. The
    // recorded point lies 0.2 below the landing point.
    pows[static_cast<size_t>(powsIndex)] = Engine::Vector4(point.x, point.y - 0.2f, point.z, 0.001f);
    // Wraps from 9 to 0, so an eleventh landing overwrites the oldest record. One full drop of
    // eight small pieces and the main one needs nine, and so fits.
    powsIndex = (powsIndex + 1) % PowsCount;
}

void ConfitureFallingPieces::Update() {
    // Ageing runs every frame, independent of Reset: a new drop restarts only the small pieces and
    // leaves the existing records and the main piece as they are.
    PassPows();
    if (Reset) {
        Reset = false;
        ResetPieces();
    }
}
