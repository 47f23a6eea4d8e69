/*
 * Keeps the score of a fever section and plays its HUD captions. The scorer works as a cycle of
 * Start, OnChunkFinished for each chunk and Finish, with isActuallyEnabled marking the span in
 * which chunks count. The UI helper holds no score and only shows the result it is given.
 */
#include "gameplay/level/FeverModeHelper.h"

bool FeverModeHelper::Start(int32_t totalFeverShapesCount) {
    if (isActuallyEnabled) {
        return false;
    }
    this->totalFeverShapesCount = totalFeverShapesCount;
    goodFillingCount = 0;
    isActuallyEnabled = true;
    return true;
}

std::optional<std::string> FeverModeHelper::OnChunkFinished(const ShapesChunk* chunk, float filling) {
    // Exactly half full does not count, and the negated comparison also turns away a NaN filling.
    if (!(filling > MIN_CHUNK_FILLING) || !isActuallyEnabled) {
        return std::nullopt;
    }
    ++goodFillingCount;
    return std::to_string(goodFillingCount) + "/" + std::to_string(totalFeverShapesCount);
}

FeverModeHelper::Result FeverModeHelper::Finish() {
    Result result;
    if (!isActuallyEnabled) {
        return result;
    }
    // Only the flag is lowered; the two counts stay readable until the next Start.
    isActuallyEnabled = false;
    result.prizeCoinsCount = goodFillingCount;
    if (goodFillingCount == totalFeverShapesCount) {
        result.isPerfect = true;
        // The cast drops the fraction: 6 of 6 gives 9 coins, 5 of 5 gives 7 instead of 7.5, while
        // 3 of 6 stays at 3.
        result.prizeCoinsCount = static_cast<int32_t>(static_cast<float>(result.prizeCoinsCount) * 1.5f);
    }
    return result;
}

void FeverUIHelper::Start() {
    if (feverTextsAnimation) {
        feverTextsAnimation->gameObject().SetActive(false);
    }
    if (feverStartTextsAnimation) {
        feverStartTextsAnimation->gameObject().SetActive(false);
    }
}

void FeverUIHelper::Update() {
    if (DebugPlay) {
        // Lowered before playing, so one tick of the box gives one preview.
        DebugPlay = false;
        PlayFinish(0, true, Engine::Action<>([] {}));
    }
}

void FeverUIHelper::PlayStart() {
    if (feverStartTextsAnimation) {
        feverStartTextsAnimation->Play();
    }
}

void FeverUIHelper::PlayFinish(int32_t coinsCount, bool isPerfect, const Engine::Action<>& onFinish) {
    if (feverText_Good) {
        feverText_Good->SetActive(!isPerfect);
    }
    if (feverText_Perfect) {
        feverText_Perfect->SetActive(isPerfect);
    }
    if (feverTextsAnimation) {
        feverTextsAnimation->Play();
    }
    if (onFinish) {
        onFinish();
    }
    if (feverParticles) {
        feverParticles->Play();
    }
}
